// A scene object named by its path from a scene root ("Player"), for behaviours
// that follow an object outside their own tree. Looked up when first asked.
#pragma once
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class SceneTarget {
 public:
  SceneTarget() = default;
  explicit SceneTarget(std::string path) : path_(std::move(path)) {}

  const std::string& Path() const { return path_; }
  void Set(engine::GameObject* object);  // a direct reference (tests, code); keeps the path
  // The object's transform, looked up among the scene's roots (inactive ones
  // too) on the first call; null when there is none, logged once.
  engine::Transform* Get();
  // A follower's offset: self's position minus the target's with the across-track
  // x dropped, written the first time the target is known and kept after that.
  void RecordOffsetYZ(const engine::Transform* self, engine::Vec3& offsetYZ);

 private:
  std::string path_;
  engine::Ref<engine::GameObject> object_;
  bool reported_ = false;
  bool offsetRecorded_ = false;
};

void to_json(nlohmann::json& j, const SceneTarget& target);  // the path text
void from_json(const nlohmann::json& j, SceneTarget& target);

}  // namespace game
