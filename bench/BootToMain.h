// The start-up scene booted once per benchmark process, up to the main screen,
// on a phone-sized screen; later calls answer what the first one found.
#pragma once
#include "engine/platform/Screen.h"
#include "engine/template/Scenes.h"
#include "engine/time/FrameLoop.h"
#include "game/frame/GameStateMgr.h"

namespace bench {

inline bool BootToMain() {
  static const bool booted = [] {
    constexpr float FRAME = 1.0f / 60;
    engine::Screen::SetSize(1080, 2340);
    if (!engine::Scenes::Load("Scene/Launch")) return false;
    for (int i = 0; i < 600 && game::GameStateMgr::Instance().curState != game::GameState::Main; ++i)
      engine::FrameLoop::Get().Tick(FRAME);
    return game::GameStateMgr::Instance().curState == game::GameState::Main;
  }();
  return booted;
}

}  // namespace bench
