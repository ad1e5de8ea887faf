#include "game/gameplay/AngelWeaponView.h"

#include <algorithm>
#include <array>

#include "engine/tween/TweenTo.h"
#include "engine/tween/Tweens.h"
#include "game/gameplay/PartPop.h"

namespace game {

REGISTER_COMPONENT(AngelWeaponView, engine::Field("originScale", &AngelWeaponView::originScale),
                   engine::Field("progress", &AngelWeaponView::progress));

namespace {
constexpr float POP_TIME = 0.1f;

// Upper bound of each quarter of the range and the chords it shows.
struct ChordStep {
  float upTo;
  int chords;
};
constexpr std::array<ChordStep, 4> CHORD_STEPS{{{0.25f, 1}, {0.5f, 3}, {0.75f, 6}, {1.0f, 10}}};
}  // namespace

void AngelWeaponView::Create() {
  if (created_) return;
  created_ = true;
  engine::Transform* tr = GetTransform();
  originScale = tr->LocalScale();
  chordList.clear();
  for (int i = 0; i < tr->ChildCount(); ++i) chordList.push_back(tr->GetChild(i)->GetGameObject());
}

float AngelWeaponView::GetSize(float value) const { return originScale.x * std::clamp(value, 0.0f, 1.0f); }

int AngelWeaponView::ChordCount(float value) {
  if (!(value > 0)) return -1;
  for (const ChordStep& step : CHORD_STEPS)
    if (value <= step.upTo) return step.chords;
  return -1;
}

void AngelWeaponView::ChangeScale(float value) {
  const float mult = PartPop::Overshoot(progress, value);
  progress = value;
  PartPop::Play(GetTransform(), GetSize(value), mult, POP_TIME);
  // Outside (0, 1] the strings keep what they show: a weapon shrinking to
  // nothing does not lose them before it has vanished.
  if (const int chords = ChordCount(progress); chords >= 0) SetChord(chords);
}

void AngelWeaponView::SetChord(int number) {
  for (int i = 0; i < static_cast<int>(chordList.size()); ++i)
    if (chordList[i]) chordList[i]->SetActive(i < number);
}

void AngelWeaponView::Reset() {
  engine::Tweens::Kill(GetTransform());
  GetTransform()->SetLocalScale(engine::Vec3(0));
  progress = 0;
  SetChord(0);
}

}  // namespace game
