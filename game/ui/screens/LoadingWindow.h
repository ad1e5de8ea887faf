// The screen shown while the reference tables load (the Loading state). What it
// shows is all in its template; while open it listens for LoadingProgress.
#pragma once
#include "engine/template/ComponentRegistry.h"
#include "game/frame/BroadcastCallBack.h"
#include "game/ui/BaseWindowWrapper.h"

namespace game {

class LoadingWindow : public BaseWindowWrapper<LoadingWindow> {
 public:
  COMPONENT_TYPE();

  void InitMsg() override;   // registers OnLoadingProgress for LoadingProgress
  void ClearMsg() override;  // unregisters it
  void OnLoadingProgress(const Payload& objs) {}  // the progress value is not shown
};

}  // namespace game
