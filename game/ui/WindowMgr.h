// Creates each screen the first time it is asked for, keeps it for the whole
// process, opens and closes it by its class name and closes groups of windows.
//   WindowMgr::Instance().OpenWindow<MainWindow>();
//   WindowMgr::Instance().CloseGroupWindow(2);
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/frame/Singleton.h"
#include "game/frame/TypeName.h"
#include "game/ui/BaseWindow.h"

namespace game {

// Where windows and their parts come from: by default the templates
// "ui/Win_<name>" and "ui/Prefab/<name>". Tests put a source of their own in.
class WindowSource {
 public:
  virtual ~WindowSource() = default;
  // A new copy of the window's template (active, as instantiated), or null when missing.
  virtual engine::GameObject* CreateWindow(std::string_view winName) = 0;
  // A new copy of a window part ("WindowMask", "WindowClose") under parent, or null.
  virtual engine::GameObject* CreatePart(std::string_view partName, engine::Transform* parent) = 0;
};

class WindowMgr : public Singleton<WindowMgr> {
 public:
  // Every window created so far by name (a destroyed one reads as null).
  std::map<std::string, engine::Ref<BaseWindow>, std::less<>> allList;
  std::vector<std::string> openList;  // names of the open windows, in the order they opened

  void Init() {}
  void Clear() {}

  template <class T>
  void OpenWindow() {
    OpenWindow(TypeNameOf<T>());
  }
  // Creates the window if needed; an open window stays as it is; a window of
  // group g != 0 first closes the open windows of group g; it comes to the
  // front of its canvas and runs its open sequence.
  void OpenWindow(std::string_view name);
  template <class T>
  void CloseWindow() {
    CloseWindow(TypeNameOf<T>());
  }
  // Creates the window if needed (inactive); closes it with its animation when open.
  void CloseWindow(std::string_view winName);
  // Closes every window of group that was open when the call began.
  void CloseGroupWindow(int group);

  // The window, created on first request. A window whose template is missing
  // (or carries no window component) is remembered as missing and not retried.
  BaseWindow* GetWindow(std::string_view name);
  BaseWindow* InstantiateWin(std::string_view winName);
  void WinSetParent(BaseWindow* window);  // into the canvas of its windowType

  // A copy of a window part under parent, through the window source.
  engine::GameObject* CreatePart(std::string_view partName, engine::Transform* parent);
  // Replaces where windows come from; null restores the templates.
  void SetSource(std::unique_ptr<WindowSource> source);

 private:
  friend class Singleton<WindowMgr>;
  WindowMgr();
  void LogNullWindow(std::string_view name) const;

  std::set<std::string, std::less<>> missing_;
  std::unique_ptr<WindowSource> source_;
};

}  // namespace game
