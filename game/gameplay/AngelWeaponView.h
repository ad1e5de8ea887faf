// The angel weapon in the right hand: a harp-like frame whose strings
// (chords, the direct children in order) appear as the weapon grows.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/template/ComponentRegistry.h"

namespace game {

class AngelWeaponView : public engine::Component {
 public:
  COMPONENT_TYPE();

  static constexpr int MAX_CHORDS = 10;

  engine::Vec3 originScale{1, 1, 1};
  float progress = 0;
  std::vector<engine::GameObject*> chordList;  // direct children, in child order

  float GetSize(float value) const;  // originScale.x x clamp(value, 0, 1)
  void ChangeScale(float value);     // pops to its size (0.1 s each way), then shows the chords of the value
  void SetChord(int number);         // chord i is shown exactly when i < number
  void Reset();                      // stops its tweens, scale 0, progress 0, no chords

  // The chords shown for a value: 1, 3, 6 or 10 by quarters of (0, 1]; -1 outside it.
  static int ChordCount(float value);

  // Records the rest state once: at the first activation, or earlier when
  // the character view resolves a figure that is still hidden.
  void Create();
  void Awake() override { Create(); }

 private:
  bool created_ = false;
};

}  // namespace game
