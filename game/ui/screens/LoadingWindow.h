// The screen shown while the reference tables load (the Loading state): the
// title art over the sky and a bar that follows how many tables are in. While
// open it listens for LoadingProgress.
#pragma once
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "game/frame/BroadcastCallBack.h"
#include "game/ui/BaseWindowWrapper.h"

namespace game {

class LoadingWindow : public BaseWindowWrapper<LoadingWindow> {
 public:
  COMPONENT_TYPE();

  static constexpr float FILL_SPEED = 4.0f;  // bar fill per second at most, so each table shows as a step

  engine::ui::Image* imgFill = nullptr;  // "Root/Bar/imgFill": the progress bar

  void InitCtrl() override;
  void OnPreOpen() override;  // the bar starts empty
  void InitMsg() override;    // registers OnLoadingProgress for LoadingProgress
  void ClearMsg() override;   // unregisters it
  void Update() override;     // the bar moves towards LoadedFraction
  void OnLoadingProgress(const Payload& objs) {}  // the value carried is not shown

  // The share of the four reference tables loaded so far, 0..1.
  static float LoadedFraction();
};

}  // namespace game
