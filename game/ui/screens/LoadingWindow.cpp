#include "game/ui/screens/LoadingWindow.h"

#include "game/frame/Send.h"

namespace game {

REGISTER_COMPONENT(LoadingWindow);

void LoadingWindow::InitMsg() {
  Send::RegisterMsg(SendType::LoadingProgress, BroadcastCallBack(this, &LoadingWindow::OnLoadingProgress));
}

void LoadingWindow::ClearMsg() {
  Send::UnregisterMsg(SendType::LoadingProgress, BroadcastCallBack(this, &LoadingWindow::OnLoadingProgress));
}

}  // namespace game
