// The cost of the longest level ending: the start-up scene and level 1, the
// runner fully transformed to the angel side standing at the end of the
// track, then frames of 1/60 s with a finger held down until the level is
// completed: the walk through the end gate, the stairs growing, the climb, the
// opened gate and the completion with the result screen. No rendering.
#include <benchmark/benchmark.h>

#include "bench/BootToMain.h"
#include "engine/core/GameObject.h"
#include "engine/time/FrameLoop.h"
#include "game/frame/GameStateMgr.h"
#include "game/frame/Send.h"
#include "game/gameplay/LevelMgr.h"
#include "game/gameplay/PlayerMgr.h"

namespace {

using namespace engine;
using game::GameState;
using game::GameStateMgr;
using game::LevelMgr;
using game::PlayerMgr;

constexpr float FRAME = 1.0f / 60;
constexpr int MAX_FRAMES = 60 * 60;

// A run of level 1 through the angel gate with every part full, at the end mark.
void ArriveTransformed() {
  PlayerMgr& player = PlayerMgr::Instance();
  GameStateMgr::Instance().SwitchState(GameState::Battle);
  game::Send::SendMsg(game::SendType::ChangeLevelType, game::MakePayload(game::TargetPlayerType::Angel));
  player.transformation.balanceValue = PlayerMgr::MAX_BALANCEVALUE;
  player.transformation.headValue = player.transformation.wingsValue = player.transformation.weaponValue = 1;
  const Vec3 end{0, 0, LevelMgr::Instance().GetStartPosZ()};
  player.scene.goPlayer->GetTransform()->SetPosition(end);
  player.run.targetPos = end;
  player.run.velocity = {0, 0, 0};
  player.run.isClick = true;
}

int PlayEnding() {
  int frames = 0;
  while (frames < MAX_FRAMES && GameStateMgr::Instance().curState != GameState::GameOver) {
    FrameLoop::Get().Tick(FRAME);
    ++frames;
  }
  return frames;
}

// Level 1 built afresh, as the result screen's next level does.
void BackToLevelOne() {
  PlayerMgr::Instance().run.isClick = false;
  LevelMgr::Instance().SetLevel(1);
  LevelMgr::Instance().NextLevel();
  GameStateMgr::Instance().SwitchState(GameState::Main);
}

void BM_LevelEndSequence(benchmark::State& state) {
  if (!bench::BootToMain()) return state.SkipWithError("the start-up scene did not reach the main screen");
  int frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ArriveTransformed();
    state.ResumeTiming();
    frames = PlayEnding();
    state.PauseTiming();
    if (GameStateMgr::Instance().curState != GameState::GameOver) {
      state.SkipWithError("the ending did not complete the level");
      break;
    }
    BackToLevelOne();
    state.ResumeTiming();
  }
  state.counters["frames"] = frames;
}
BENCHMARK(BM_LevelEndSequence)->Unit(benchmark::kMillisecond);

}  // namespace
