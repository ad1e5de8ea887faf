/*
 * Creates windows on demand, caches them by name and keeps openList in step with their open state.
 * Requests go through GetWindow, which returns the cached window or builds one through the current
 * WindowSource, and then on to the window's own DoOpen or DoClose. Names that could not be built
 * are kept in missing_, so the failed load is not repeated. Opening and closing should go through
 * here, since BaseWindow does not touch openList itself.
 */
#include "game/ui/WindowMgr.h"

#include "engine/log/Log.h"
#include "engine/template/Templates.h"
#include "game/frame/LocalAssetMgr.h"
#include "game/ui/UIRootTwoD.h"

namespace game {

namespace {

// The templates of the packaged assets: "ui/Win_<name>" and "ui/Prefab/<name>".
class TemplateWindowSource final : public WindowSource {
 public:
  engine::GameObject* CreateWindow(std::string_view winName) override {
    auto tmpl = LocalAssetMgr::Instance().Load_UI(std::string(winName));
    return tmpl ? engine::Templates::Instantiate(*tmpl) : nullptr;
  }
  engine::GameObject* CreatePart(std::string_view partName, engine::Transform* parent) override {
    auto tmpl = LocalAssetMgr::Instance().Load_UIPrefab(std::string(partName));
    return tmpl ? engine::Templates::Instantiate(*tmpl, parent) : nullptr;
  }
};

}  // namespace

WindowMgr::WindowMgr() : source_(std::make_unique<TemplateWindowSource>()) {}

void WindowMgr::SetSource(std::unique_ptr<WindowSource> source) {
  // Keeps source_ from ever being null, which InstantiateWin and CreatePart rely on. Windows
  // already made and names already in missing_ are not affected by the change.
  source_ = source ? std::move(source) : std::make_unique<TemplateWindowSource>();
}

void WindowMgr::LogNullWindow(std::string_view name) const {
  engine::Log::Error("open window fail window is null " + std::string(name));
}

void WindowMgr::OpenWindow(std::string_view name) {
  BaseWindow* w = GetWindow(name);
  if (!w) {
    LogNullWindow(name);
    return;
  }
  if (w->hasOpen) return;
  if (const int group = w->windowInfo()->group; group != 0) CloseGroupWindow(group);
  // Listed before DoOpen because a window without an animation runs OnOpen inside it; if that hook
  // closes the window, the name must already be there to be removed.
  openList.emplace_back(name);
  // Has to come before DoOpen, where AddMask places the backdrop by the window's sibling index.
  w->GetTransform()->SetAsLastSibling();
  w->DoOpen();
}

void WindowMgr::CloseWindow(std::string_view winName) {
  BaseWindow* w = GetWindow(winName);
  if (!w) {
    LogNullWindow(winName);
    return;
  }
  if (!w->hasOpen) return;
  // Removed before DoClose, so that a hook which reopens the window adds a fresh entry that is not
  // erased afterwards.
  std::erase(openList, winName);
  w->DoClose(true);
}

void WindowMgr::CloseGroupWindow(int group) {
  // A copy: each close takes its name out of openList, and a close may open others.
  const std::vector<std::string> names = openList;
  for (const std::string& name : names) {
    // Looks in allList directly, because GetWindow would build a new copy of a destroyed window
    // just to close it.
    auto it = allList.find(name);
    if (it == allList.end()) continue;
    BaseWindow* w = it->second.Get();
    // A window that an earlier close in this loop has already shut is harmless here: the base
    // CloseWindow ends in WindowMgr::CloseWindow, which returns when hasOpen is false.
    if (w && w->windowInfo()->group == group) w->CloseWindow();
  }
}

BaseWindow* WindowMgr::GetWindow(std::string_view name) {
  if (missing_.count(name)) return nullptr;
  if (auto it = allList.find(name); it != allList.end()) {
    if (BaseWindow* w = it->second.Get()) return w;
    // Destroyed with its scene: make a fresh one, which starts closed.
    std::erase(openList, name);
  }
  BaseWindow* w = InstantiateWin(name);
  if (!w) {
    missing_.emplace(name);
    // Drops the entry of a destroyed window that could not be built again.
    allList.erase(std::string(name));
    return nullptr;
  }
  allList[std::string(name)] = w;
  return w;
}

BaseWindow* WindowMgr::InstantiateWin(std::string_view winName) {
  engine::GameObject* go = source_->CreateWindow(winName);
  if (!go) {
    engine::Log::Error("无法获得窗口" + std::string(winName) + "资源！");
    return nullptr;
  }
  go->SetName("Win_" + std::string(winName));
  BaseWindow* w = go->GetComponent<BaseWindow>();
  if (!w) {
    engine::Log::Error("预制上没有挂对应的脚本:" + std::string(winName));
    engine::GameObject::Destroy(go);
    return nullptr;
  }
  // A template saved inactive has not been through its creation step yet.
  w->EnsureCreated();
  // Hidden only after creation, and stays so until DoOpen activates it.
  go->SetActive(false);
  WinSetParent(w);
  return w;
}

void WindowMgr::WinSetParent(BaseWindow* window) {
  if (!window) return;
  if (UIRootTwoD* root = UIRootTwoD::Instance()) {
    root->SortWindow(window->GetTransform(), window->windowInfo()->windowType);
    return;
  }
  engine::Log::Warning("UIRootTwoD missing: window " + window->Name() + " stays where it was made");
}

engine::GameObject* WindowMgr::CreatePart(std::string_view partName, engine::Transform* parent) {
  return source_->CreatePart(partName, parent);
}

}  // namespace game
