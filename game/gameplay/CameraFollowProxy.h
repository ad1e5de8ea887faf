// The main camera's follower: keeps the camera behind the running character
// with a critically damped follow, and can fly it to a viewpoint and back.
#pragma once
#include "engine/core/Math.h"
#include "engine/template/ComponentRegistry.h"
#include "game/frame/SingletonMonoBehavior.h"
#include "game/gameplay/SceneTarget.h"

namespace game {

class CameraFollowProxy : public SingletonMonoBehavior<CameraFollowProxy> {
 public:
  COMPONENT_TYPE();

  SceneTarget target;                // the object followed; named in the scene ("Player")
  engine::Vec3 offsetYZ{0, 0, 0};    // camera minus target at creation, x forced to 0
  bool isFollow = false;             // set by the run and the level end
  engine::Vec3 originEul{0, 0, 0};   // the camera's world Euler angles at creation
  float smoothTime = 0.2f;
  engine::Vec3 velocity{0, 0, 0};    // running velocity of the smoothing

  void Reset();                                  // at once to target + offset
  void MoveToTarget(engine::Transform* target);  // stop following; fly to the pose in 0.5 s
  void ResetRotate();                            // turn back to originEul in 0.5 s; follow stays off

  // One step of the critically damped follow from current towards goal, without
  // a speed limit; velocity carries over between steps. Never passes the goal.
  static engine::Vec3 SmoothDamp(const engine::Vec3& current, const engine::Vec3& goal, engine::Vec3& velocity,
                                 float smoothTime, float dt);

  void Awake() override;
  void FixedUpdate() override;
};

}  // namespace game
