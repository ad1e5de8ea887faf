// A spin wheel on the track. Touching it pauses the run (ShowSpin) and turns the
// camera to it; the battle screen's next tap calls StartSpin, which turns the
// wheel three times and more onto a slot drawn by weight, flies its coins,
// pays it once, then lets the run go on (SpinOver) and hides the wheel.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/tween/Tween.h"
#include "game/gameplay/SpinView.h"

namespace engine {
class Transform;
}

namespace game {

class SpinProxy : public engine::Component {
 public:
  COMPONENT_TYPE();

  static constexpr float SPIN_TIME = 2.0f;       // the turn, seconds
  static constexpr float EXTRA_TURNS = 1080.0f;  // three whole turns before it settles
  static constexpr float REWARD_DELAY = 1.5f;    // after the stop: the payout
  static constexpr float OVER_DELAY = 2.0f;      // after the stop: the run goes on, the wheel hides
  static constexpr float COIN_RISE = 0.3f;       // the coins start this far above createPoint
  static constexpr int COIN_COUNT = 10;

  // Children of this wheel, so they live exactly as long as it does.
  engine::Transform* spinParent = nullptr;    // "spin": the turning wheel, its children the labels
  engine::Transform* targetCamera = nullptr;  // "targetCamera": the camera's pose while spinning
  engine::Transform* createPoint = nullptr;   // "Cylinder003": where the reward coins start
  std::vector<SpinView> viewList;               // one per child of "spin", in child order
  engine::Tween tweener;                        // the spin in progress

  // The lookups, one view per label, RefreshList. On the first frame rather than
  // at creation: the start-up level is built before the slots are read.
  void Start() override;
  void RefreshList();     // slot i at (-360 / N) * (i - 1) degrees; labels past N hidden
  // Spins onto a drawn slot. Ignored while a spin runs and once this wheel has
  // been used, so a slot is never paid twice.
  void StartSpin();
  void OnTriggerEnter(engine::Collider& other) override;

  // The turn that brings the wheel from currentZ onto target with three extra turns.
  static float SpinDelta(float target, float currentZ) { return target - currentZ + EXTRA_TURNS; }
  bool IsUsed() const { return used_; }

 private:
  void FindParts();
  void OnSpinEnd(int index);
  float TargetAngle(int index) const;

  bool met_ = false;   // the player touched it; a second touch does nothing
  bool used_ = false;  // StartSpin ran
};

}  // namespace game
