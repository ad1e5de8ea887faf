// The start-up scene booted once per benchmark process, up to the main screen,
// on a phone-sized screen; later calls answer what the first one found, and
// false once another benchmark of the process has cleared the world for a
// scene of its own (the managers would reach into the gone scene).
#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/template/Scenes.h"
#include "engine/time/FrameLoop.h"
#include "game/frame/GameStateMgr.h"

namespace bench {

inline bool BootToMain() {
  static std::vector<engine::Ref<engine::GameObject>> roots;
  static const bool booted = [] {
    constexpr float FRAME = 1.0f / 60;
    engine::Screen::SetSize(1080, 2340);
    if (!engine::Scenes::Load("Scene/Launch")) return false;
    for (int i = 0; i < 600 && game::GameStateMgr::Instance().curState != game::GameState::Main; ++i)
      engine::FrameLoop::Get().Tick(FRAME);
    for (auto& root : engine::World::Get().Roots()) roots.emplace_back(root.get());
    return game::GameStateMgr::Instance().curState == game::GameState::Main;
  }();
  for (auto& root : roots)
    if (root) return booted;
  return false;
}

}  // namespace bench
