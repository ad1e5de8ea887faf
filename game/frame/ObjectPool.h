// Reuse of instantiated templates: coins, keys, floating texts and particle
// effects are taken from the pool and given back instead of made and destroyed.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/template/Template.h"
#include "game/frame/Singleton.h"

namespace engine {
class Sprite;
}

namespace game {

class ObjectPool : public Singleton<ObjectPool> {
 public:
  // Makes the scene object "Pool", the parent of idle objects.
  void Init();
  // Forgets the idle lists and the templates; the idle objects stay under "Pool".
  void Clear();

  // An idle "<name>(Clone)" when there is one (re-parented under parentTrans,
  // keeping its world placement), else a new instance of "Prefab/[path/]name".
  // Named "<name>(Clone)", optionally reset to a zero local pose, activated.
  // Null when the template is missing.
  engine::GameObject* GetGO(std::string_view path, std::string_view name, engine::Transform* parentTrans, bool isReset);
  engine::GameObject* Get(std::string_view path, std::string_view name, engine::Transform* parentTrans, bool isReset) {
    return GetGO(path, name, parentTrans, isReset);
  }
  engine::GameObject* Get(std::string_view path, std::string_view name, bool isReset) {
    return GetGO(path, name, PoolTrans(), isReset);
  }

  // Back to the idle list of its current name; optionally under "Pool"; deactivated.
  engine::GameObject* Recycle(engine::GameObject* o, bool isResetParent);

  // The sprite "Atlas/<path>/<spriteName>", loaded once and kept under path + spriteName;
  // a missing sprite is remembered as missing too (its load line is written once).
  static std::shared_ptr<engine::Sprite> GetSprite(const std::string& path, const std::string& spriteName);

  engine::Transform* PoolTrans() const { return poolTrans.Get() ? poolTrans->GetTransform() : nullptr; }
  engine::Transform* GetTrans() const { return PoolTrans(); }
  int IdleCount(std::string_view key) const;  // idle objects under a pool key

 private:
  // Idle objects per pool key "<template name>(Clone)", oldest first.
  std::map<std::string, std::vector<engine::Ref<engine::GameObject>>, std::less<>> poolDic;
  // Templates loaded so far, by template name alone: two folders with the
  // same name share whichever was loaded first.
  std::map<std::string, std::shared_ptr<const engine::Template>, std::less<>> GODic;
  // Sprites by folder name followed directly by sprite name.
  static inline std::map<std::string, std::shared_ptr<engine::Sprite>, std::less<>> sptDic;
  engine::Ref<engine::GameObject> poolTrans;
};

}  // namespace game
