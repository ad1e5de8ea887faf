#include "game/gameplay/HeadView.h"

#include <algorithm>

#include "engine/tween/TweenTo.h"
#include "engine/tween/Tweens.h"

namespace game {

REGISTER_COMPONENT(HeadView, engine::Field("originScale", &HeadView::originScale),
                   engine::Field("progress", &HeadView::progress));

namespace {
constexpr float POP_TIME = 0.25f;
constexpr float GROW_OVERSHOOT = 1.5f;
constexpr float SHRINK_OVERSHOOT = 0.7f;
}  // namespace

void HeadView::Create() {
  if (created_) return;
  created_ = true;
  originScale = GetTransform()->LocalScale();
}

float HeadView::GetSize(float value) const { return originScale.x * std::clamp(value, 0.0f, 1.0f); }

void HeadView::ChangeScale(float value) {
  const float mult = progress > value ? SHRINK_OVERSHOOT : GROW_OVERSHOOT;
  progress = value;
  const float size = GetSize(value);
  engine::Transform* tr = GetTransform();
  engine::TweenTo::Scale(tr, mult * size, POP_TIME).OnComplete([tr, size] {
    engine::TweenTo::Scale(tr, size, POP_TIME);
  });
}

void HeadView::Reset() {
  engine::Tweens::Kill(GetTransform());
  GetTransform()->SetLocalScale(engine::Vec3(0));
  progress = 0;
}

}  // namespace game
