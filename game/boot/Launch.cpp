#include "game/boot/Launch.h"

#include <chrono>
#include <clocale>
#include <locale>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/platform/Screen.h"
#include "engine/time/Time.h"
#include "game/frame/CoDelegator.h"
#include "game/frame/GameStateMgr.h"
#include "game/frame/ObjectPool.h"
#include "game/frame/ParticleMgr.h"
#include "game/frame/SoundMgr.h"
#include "game/frame/Util.h"
#include "game/gameplay/BattleMgr.h"
#include "game/gameplay/LevelMgr.h"
#include "game/gameplay/PlayerMgr.h"
#include "game/progression/CurrencyMgr.h"
#include "game/progression/GradeMgr.h"
#include "game/progression/LevelRewardMgr.h"
#include "game/progression/ScoreMgr.h"
#include "game/progression/ShopMgr.h"
#include "game/progression/SignMgr.h"
#include "game/progression/SpinMgr.h"
#include "game/progression/TaskFeed.h"
#include "game/progression/TaskMgr.h"
#include "game/refdata/RefDataMgr.h"
#include "game/settings/SettingsMgr.h"
#include "game/ui/screens/PauseWindow.h"

namespace game {

REGISTER_COMPONENT(Launch);

namespace {

struct InitStep {
  const char* what;
  void (*init)();
};

// The managers' Init calls, in their order.
constexpr InitStep INIT_STEPS[] = {
    {"ObjectPool.Init()", [] { ObjectPool::Instance().Init(); }},
    {"BattleMgr.Init()", [] { BattleMgr::Instance().Init(); }},
    {"GradeMgr.Init()", [] { GradeMgr::Instance().Init(); }},
    {"CurrencyMgr.Init()", [] { CurrencyMgr::Instance().Init(); }},
    {"ShopMgr.Init()", [] { ShopMgr::Instance().Init(); }},
    // After the shop, which unlocks the task items when a task completes.
    {"ScoreMgr.Init()", [] { ScoreMgr::Instance().Init(); }},
    {"TaskMgr.Init()", [] { TaskMgr::Instance().Init(); }},
    {"TaskFeed.Init()", [] { TaskFeed::Instance().Init(); }},
    {"SignMgr.Init()", [] { SignMgr::Instance().Init(); }},
    {"SettingsMgr.Init()", [] { SettingsMgr::Instance()->Init(); }},
    {"PlayerMgr.InitData()", [] { PlayerMgr::Instance().InitData(); }},
    {"PlayerMgr.InitMsg()", [] { PlayerMgr::Instance().InitMsg(); }},
    {"LevelMgr.InitData()", [] { LevelMgr::Instance().InitData(); }},
    {"LevelMgr.InitMsg()", [] { LevelMgr::Instance().InitMsg(); }},
    {"ParticleMgr.PreLoadPrefab()", [] { ParticleMgr::Instance().PreLoadPrefab(); }},
    {"LevelRewardMgr.Init()", [] { LevelRewardMgr::Instance().Init(); }},
    {"SpinMgr.Init()", [] { SpinMgr::Instance()->Init(); }},
    {"GameStateMgr.SwitchState(Main)", [] { GameStateMgr::Instance().SwitchState(GameState::Main); }},
};

bool spreadOverFrames = false;
constexpr std::chrono::milliseconds SPREAD_FRAME_BUDGET{8};

}  // namespace

void Launch::SpreadOverFrames(bool spread) { spreadOverFrames = spread; }

void Launch::Awake() {
  engine::Log::Info(" Launch Awake Begin......");
  engine::Log::Info(" ZentorFrameWork Version:0.1.1");
  Util::AddMissingComponent<CoDelegator>(GetGameObject());
  Util::AddMissingComponent<SoundMgr>(GetGameObject());
  engine::Screen::SetSleepTimeout(engine::Screen::kNeverSleep);
  engine::GameObject::DontDestroyOnLoad(GetGameObject());
  PauseWindow::ListenForLostFocus();
  // The game's own number texts never read the locale; this keeps any library
  // formatting on the same "en-US" rules.
  std::setlocale(LC_ALL, "C");
  std::locale::global(std::locale::classic());
}

void Launch::Start() { CoDelegator::Coroutine(InitClient(), "InitClient"); }

void Launch::FixedUpdate() {
  if (GameStateMgr::Instance().curState != GameState::Battle) return;
  PlayerMgr::Instance().FixedUpdate(engine::Time::FixedDeltaTime());
}

engine::Routine Launch::InitClient() {
  RefDataMgr::Instance().InitBasic();
  GameStateMgr::Instance().SwitchState(GameState::Loading);
  // The managers read the tables in their Init, so every table must be in first.
  co_await engine::WaitFor(CoDelegator::Coroutine(RefDataMgr::Instance().Init()));
  if (!spreadOverFrames) {
    InitLogic();
    co_return;
  }
  // Steps run together until they have taken a few milliseconds, then the
  // frame ends: the start-up costs only as many frames as it must.
  auto since = std::chrono::steady_clock::now();
  for (const InitStep& step : INIT_STEPS) {
    if (std::chrono::steady_clock::now() - since > SPREAD_FRAME_BUDGET) {
      co_await engine::NextFrame();
      since = std::chrono::steady_clock::now();
    }
    Step(step.what, step.init);
  }
}

void Launch::Step(std::string_view what, void (*init)()) {
  engine::Log::Info("Launch: " + std::string(what));
  init();
}

void Launch::NotBuiltYet(std::string_view what) {
  engine::Log::Info("Launch: " + std::string(what) + " not built yet");
}

void Launch::InitLogic() {
  for (const InitStep& step : INIT_STEPS) Step(step.what, step.init);
}

}  // namespace game
