/*
 * Finds an owner's two looks by child name and switches between them; the caller keeps both
 * references and passes them back to Show.
 */
#include "game/gameplay/SideLooks.h"

#include "game/frame/Util.h"

namespace game {

void SideLooks::Find(const engine::Component* owner, engine::Ref<engine::GameObject>& goAngel,
                     engine::Ref<engine::GameObject>& goDemon) {
  goAngel = Util::GetChildObject(owner, "Angel");
  goDemon = Util::GetChildObject(owner, "Demon");
}

void SideLooks::Show(const engine::Ref<engine::GameObject>& goAngel, const engine::Ref<engine::GameObject>& goDemon,
                     bool isAngel) {
  // Tested separately, so an owner with one look still gets it switched.
  if (goAngel) goAngel->SetActive(isAngel);
  if (goDemon) goDemon->SetActive(!isAngel);
}

}  // namespace game
