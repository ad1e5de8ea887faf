/*
 * Turns a path into a live scene object on demand and hands out its transform. Get returns the
 * held object while it lives and otherwise searches the roots by a non-empty path, so a replaced
 * object is found again. RecordOffsetYZ goes through Get and so waits until the target exists.
 */
#include "game/gameplay/SceneTarget.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace game {

namespace {

// The first root named by the path's first step, then the rest below it;
// inactive objects count, since followers record their offsets while the
// scene is still waking up.
engine::GameObject* FindFromRoots(std::string_view path) {
  // "Player/Body" splits at 6 into the root name "Player" and the rest "Body"; without a slash the
  // whole path is the root name.
  const size_t slash = path.find('/');
  const std::string_view rootName = path.substr(0, slash);
  for (const auto& root : engine::World::Get().Roots()) {
    if (root->IsDestroying() || root->Name() != rootName) continue;
    if (slash == std::string_view::npos) return root.get();
    engine::Transform* found = root->GetTransform()->Find(path.substr(slash + 1));
    // A root that lacks the rest of the path does not end the search, as another root may share
    // its name.
    if (found) return found->GetGameObject();
  }
  return nullptr;
}

}  // namespace

void SceneTarget::Set(engine::GameObject* object) { object_ = object; }

engine::Transform* SceneTarget::Get() {
  if (engine::GameObject* held = object_.Get()) return held->GetTransform();
  if (path_.empty()) return nullptr;
  if (engine::GameObject* found = FindFromRoots(path_)) {
    object_ = found;
    return found->GetTransform();
  }
  if (!reported_) engine::Log::Warning("SceneTarget: no object \"" + path_ + "\" to follow");
  reported_ = true;
  return nullptr;
}

void SceneTarget::RecordOffsetYZ(const engine::Transform* self, engine::Vec3& offsetYZ) {
  if (offsetRecorded_) return;
  engine::Transform* followed = Get();
  // Nothing is marked as recorded here, so a later call tries again.
  if (!followed) return;
  offsetYZ = self->Position() - followed->Position();
  offsetYZ.x = 0;
  offsetRecorded_ = true;
}

void to_json(nlohmann::json& j, const SceneTarget& target) { j = target.Path(); }

// The whole target is replaced, so a held object and both flags are reset along with the path.
void from_json(const nlohmann::json& j, SceneTarget& target) { target = SceneTarget(j.get<std::string>()); }

}  // namespace game
