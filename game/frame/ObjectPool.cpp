/*
 * Lends out instances of templates and takes them back for reuse. GetGO looks first in the idle
 * list for the name, then instantiates from the template cache, loading on a first miss; Recycle
 * files the object under its current name and deactivates it. Both sides must therefore agree on
 * the "(Clone)" key. Sprites have a separate static cache that Clear leaves alone.
 */
#include "game/frame/ObjectPool.h"

#include <algorithm>

#include "engine/template/Templates.h"
#include "game/frame/LocalAssetMgr.h"

namespace game {

void ObjectPool::Init() {
  engine::GameObject* pool = engine::GameObject::Create("Pool");
  // The idle objects live as long as the process, whatever scene is loaded.
  engine::GameObject::DontDestroyOnLoad(pool);
  poolTrans = pool;
}

void ObjectPool::Clear() {
  poolDic.clear();
  GODic.clear();
}

engine::GameObject* ObjectPool::GetGO(std::string_view path, std::string_view name, engine::Transform* parentTrans,
                                      bool isReset) {
  std::string key = std::string(name) + "(Clone)";
  engine::GameObject* go = nullptr;
  if (auto idle = poolDic.find(key); idle != poolDic.end()) {
    auto& list = idle->second;
    // An idle object destroyed with a parent it was lent to is dropped here.
    while (!list.empty() && !go) {
      // The handle leaves the list whether or not its object still exists: from [destroyed, A, B],
      // A is handed out and [B] remains.
      go = list.front().Get();
      list.erase(list.begin());
    }
    if (go) go->GetTransform()->SetParent(parentTrans, true);
  }
  if (!go) {
    auto known = GODic.find(name);
    std::shared_ptr<const engine::Template> tmpl;
    if (known != GODic.end()) {
      tmpl = known->second;
    } else {
      tmpl = LocalAssetMgr::Instance().Load_Prefab(path.empty() ? std::string(name)
                                                                : std::string(path) + "/" + std::string(name));
      // A failed load is not cached, so the next request tries again.
      if (!tmpl) return nullptr;
      GODic.emplace(std::string(name), tmpl);
    }
    go = engine::Templates::Instantiate(*tmpl, parentTrans);
    if (!go) return nullptr;
  }
  // Recycle picks the list by this name; an object renamed while in use would go back under a key
  // that GetGO does not search for it.
  go->SetName(key);
  if (isReset) {
    go->GetTransform()->SetLocalPosition(engine::Vec3(0));
    go->GetTransform()->SetLocalEulerAngles(engine::Vec3(0));
  }
  // Recycle left a reused object inactive. Activating it last means its enable handlers see the
  // new parent and pose.
  go->SetActive(true);
  return go;
}

engine::GameObject* ObjectPool::Recycle(engine::GameObject* o, bool isResetParent) {
  if (!o) return o;
  auto& list = poolDic[o->Name()];
  // Given back twice, an object would later be handed out to two users at once.
  bool idleAlready = std::any_of(list.begin(), list.end(), [o](const auto& idle) { return idle.Get() == o; });
  if (!idleAlready) list.emplace_back(o);
  // Without this the object stays under its borrower's parent and is destroyed along with it.
  if (isResetParent) o->GetTransform()->SetParent(PoolTrans(), true);
  o->SetActive(false);
  return o;
}

std::shared_ptr<engine::Sprite> ObjectPool::GetSprite(const std::string& path, const std::string& spriteName) {
  const std::string key = path + spriteName;
  if (auto cached = sptDic.find(key); cached != sptDic.end()) return cached->second;
  auto sprite = LocalAssetMgr::Instance().Load_UISprite(path, spriteName);
  sptDic.emplace(key, sprite);
  return sprite;
}

int ObjectPool::IdleCount(std::string_view key) const {
  auto found = poolDic.find(key);
  if (found == poolDic.end()) return 0;
  // Counts live handles only: three entries with one object destroyed give 2.
  return static_cast<int>(std::count_if(found->second.begin(), found->second.end(),
                                        [](const auto& idle) { return static_cast<bool>(idle); }));
}

}  // namespace game
