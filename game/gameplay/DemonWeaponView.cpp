#include "game/gameplay/DemonWeaponView.h"

#include <algorithm>

#include "engine/tween/TweenTo.h"
#include "engine/tween/Tweens.h"
#include "game/gameplay/PartPop.h"

namespace game {

REGISTER_COMPONENT(DemonWeaponView, engine::Field("originScale", &DemonWeaponView::originScale),
                   engine::Field("progress", &DemonWeaponView::progress));

namespace {
constexpr float POP_TIME = 0.25f;
constexpr float PART_TIME = 0.5f;
constexpr float SHAFT_FULL = 0.5f;   // the shaft is grown by here
constexpr float PARTS_HALF = 0.75f;  // the parts are at half size up to here
}  // namespace

void DemonWeaponView::Create() {
  if (created_) return;
  created_ = true;
  engine::Transform* tr = GetTransform();
  originScale = tr->LocalScale();
  partList.clear();
  for (int i = 0; i < tr->ChildCount(); ++i) partList.push_back(tr->GetChild(i));
  SetPartScale(0);
}

float DemonWeaponView::GetSize(float value) const { return originScale.x * std::clamp(value, 0.0f, 1.0f); }

void DemonWeaponView::ChangeScale(float value) {
  const float mult = PartPop::Overshoot(progress, value);
  progress = value;
  engine::Transform* tr = GetTransform();
  if (value > 0 && value <= SHAFT_FULL) {
    PartPop::Play(tr, GetSize(2 * value), mult, POP_TIME);
  } else if (value > SHAFT_FULL && value <= 1) {
    tr->SetLocalScale(originScale);
    SetPartScale(value <= PARTS_HALF ? 0.5f : 1.0f);
  }
  // value <= 0 or > 1: the weapon keeps its size.
}

void DemonWeaponView::SetPartScale(float scale) {
  for (engine::Transform* part : partList) {
    if (!part) continue;
    if (scale == 0) {
      // A part still growing would otherwise come back after a reset.
      engine::Tweens::Kill(part);
      part->SetLocalScale(engine::Vec3(0));
    } else {
      engine::TweenTo::Scale(part, scale, PART_TIME);
    }
  }
}

void DemonWeaponView::Reset() {
  engine::Tweens::Kill(GetTransform());
  GetTransform()->SetLocalScale(engine::Vec3(0));
  progress = 0;
  SetPartScale(0);
}

}  // namespace game
