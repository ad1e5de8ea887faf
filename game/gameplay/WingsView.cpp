/*
 * Scales a wing piece between nothing and its recorded full size. Create must run before the other
 * calls have an effect, since they return early without trWings.
 */
#include "game/gameplay/WingsView.h"

#include <algorithm>

#include "engine/tween/TweenTo.h"
#include "engine/tween/Tweens.h"

namespace game {

REGISTER_COMPONENT(WingsView, engine::Field("progress", &WingsView::progress));

namespace {
constexpr float OPEN_TIME = 1.0f;
constexpr float DEAD_ZONE = 0.0001f;
}  // namespace

void WingsView::Create() {
  // A second run after Reset would record a scale of 0 as the full size.
  if (created_) return;
  created_ = true;
  trWings = GetTransform()->ChildCount() > 0 ? GetTransform()->GetChild(0) : nullptr;
  if (trWings) originScale = trWings->LocalScale();
}

float WingsView::GetSize(float value) const { return originScale.x * std::clamp(value, 0.0f, 1.0f); }

void WingsView::ChangePart(float value, bool isSkip) {
  if (!trWings) return;
  // At value 0 the shifted -0.0001 is clamped to 0; at 0.5 the piece goes to 0.4999 of
  // originScale.x.
  open_.Send(trWings, engine::Vec3(GetSize(value - DEAD_ZONE)), isSkip ? 0.0f : OPEN_TIME);
}

void WingsView::Reset() {
  if (!trWings) return;
  // A piece still opening would otherwise grow back on a freshly reset figure.
  engine::Tweens::Kill(trWings);
  trWings->SetLocalScale(engine::Vec3(0));
}

}  // namespace game
