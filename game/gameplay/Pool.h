// A coloured pool strip: while the character stands in it (found by the
// controller's downward ray on the "Pool" layer) it pushes the transformation
// continuously towards its side.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/template/ComponentRegistry.h"
#include "game/gameplay/TargetPlayerType.h"

namespace game {

class Pool : public engine::Component {
 public:
  COMPONENT_TYPE();

  TargetPlayerType DefaultType = TargetPlayerType::Angel;  // template
  TargetPlayerType Type = TargetPlayerType::Angel;         // template: the current side

  // The default side when isAngel, else the opposite (a Human pool turns Angel);
  // recolours and restarts the pool's particles and shows that side's surface.
  void ChangeType(bool isAngel);

  void Awake() override;  // puts the object on the "Pool" layer and shows its side's surface

  ~Pool() override;
  // Every pool on an object that has been active, enabled or not (the
  // runner's look for a pool below it needs only these).
  static const std::vector<Pool*>& All();

  // Whether the pose of any pool went out of date since the last call (each
  // pool watches its transform from its Awake); the call clears it.
  static bool TakePosesMoved();

  // Where the runner's look for a pool tests this one: its box collider's
  // world box, widened, kept while the pose and the box's measures stay the same.
  struct Reach {
    bool known = false;
    uint64_t version = 0;
    engine::Vec3 boxCenter{0}, boxSize{0};
    engine::Vec3 centre{0}, extent{0};
  };
  mutable Reach reach;

 private:
  // Tells the pools' list that this pool's pose went out of date.
  struct PoseWatch final : engine::Transform::PoseWatch {
    void PoseInvalidated() override { posesMoved_ = true; }
  };
  static inline bool posesMoved_ = true;
  PoseWatch watch_;
  engine::Transform* watched_ = nullptr;

  static std::vector<Pool*>& List();
  // The children "SurfaceAngel" and "SurfaceDemon", when the template has them:
  // the one of the pool's side is shown, so the two pools differ in shape, not only in colour.
  void ShowSurface();
};

}  // namespace game
