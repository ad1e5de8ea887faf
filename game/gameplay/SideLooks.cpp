/*
 * Looks up two named children of an owner and switches them so that one is active while the other
 * is not. Find fills references that the caller keeps and hands to Show.
 */
#include "game/gameplay/SideLooks.h"

namespace game {

namespace {
engine::GameObject* Child(const engine::Component* owner, std::string_view name) {
  engine::Transform* found = owner->GetTransform()->Find(name);
  return found ? found->GetGameObject() : nullptr;
}
}  // namespace

void SideLooks::Find(const engine::Component* owner, engine::Ref<engine::GameObject>& goAngel,
                     engine::Ref<engine::GameObject>& goDemon) {
  goAngel = Child(owner, "Angel");
  goDemon = Child(owner, "Demon");
}

void SideLooks::Show(const engine::Ref<engine::GameObject>& goAngel, const engine::Ref<engine::GameObject>& goDemon,
                     bool isAngel) {
  // Each reference is tested on its own, so an owner with a single look still has that one
  // switched.
  if (goAngel) goAngel->SetActive(isAngel);
  if (goDemon) goDemon->SetActive(!isAngel);
}

}  // namespace game
