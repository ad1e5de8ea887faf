/*
 * Scales a head to a share of its recorded full size.
 */
#include "game/gameplay/HeadView.h"

#include <algorithm>

#include "engine/tween/Tweens.h"
#include "game/gameplay/PartPop.h"

namespace game {

REGISTER_COMPONENT(HeadView, engine::Field("originScale", &HeadView::originScale),
                   engine::Field("progress", &HeadView::progress));

namespace {
constexpr float POP_TIME = 0.25f;
}  // namespace

void HeadView::Create() {
  if (created_) return;
  created_ = true;
  originScale = GetTransform()->LocalScale();
}

float HeadView::GetSize(float value) const { return originScale.x * std::clamp(value, 0.0f, 1.0f); }

void HeadView::ChangeScale(float value) {
  // Overshoot needs the old progress beside the new value, so it must run before progress is
  // overwritten.
  const float mult = PartPop::Overshoot(progress, value);
  progress = value;
  PartPop::Play(GetTransform(), GetSize(value), mult, POP_TIME);
}

void HeadView::Reset() {
  // Killed first, or a running pop would go on writing the scale after it is set to 0.
  engine::Tweens::Kill(GetTransform());
  GetTransform()->SetLocalScale(engine::Vec3(0));
  progress = 0;
}

}  // namespace game
