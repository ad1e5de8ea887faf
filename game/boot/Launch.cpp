/*
 * Takes the process from the first scene to the Main state. Awake puts the routine runner and the
 * sound manager on this object, and Start then hands InitClient to that runner. InitClient enters
 * Loading, waits until the tables are in and lets InitLogic set up the managers and switch to
 * Main. Apart from this sequence, physics steps are passed on to the player manager while the
 * state is Battle.
 */
#include "game/boot/Launch.h"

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
#include "game/progression/ShopMgr.h"
#include "game/progression/SpinMgr.h"
#include "game/refdata/RefDataMgr.h"
#include "game/settings/SettingsMgr.h"

namespace game {

REGISTER_COMPONENT(Launch);

void Launch::Awake() {
  engine::Log::Info(" Launch Awake Begin......");
  engine::Log::Info(" ZentorFrameWork Version:0.1.1");
  Util::AddMissingComponent<CoDelegator>(GetGameObject());
  Util::AddMissingComponent<SoundMgr>(GetGameObject());
  engine::Screen::SetSleepTimeout(engine::Screen::kNeverSleep);
  // CoDelegator and SoundMgr sit on this same object, so keeping it also keeps them, and the
  // routines on the runner, across scene loads.
  engine::GameObject::DontDestroyOnLoad(GetGameObject());
  // The game's own number texts never read the locale; this keeps any library
  // formatting on the same "en-US" rules.
  std::setlocale(LC_ALL, "C");
  std::locale::global(std::locale::classic());
}

void Launch::Start() { CoDelegator::Coroutine(InitClient(), "InitClient"); }

void Launch::FixedUpdate() {
  // The state is read afresh at each step, so the player is no longer driven once curState leaves
  // Battle.
  if (GameStateMgr::Instance().curState != GameState::Battle) return;
  PlayerMgr::Instance().FixedUpdate(engine::Time::FixedDeltaTime());
}

engine::Routine Launch::InitClient() {
  RefDataMgr::Instance().InitBasic();
  GameStateMgr::Instance().SwitchState(GameState::Loading);
  // The managers read the tables in their Init, so every table must be in first.
  co_await engine::WaitFor(CoDelegator::Coroutine(RefDataMgr::Instance().Init()));
  InitLogic();
}

// Takes a plain function pointer, so the lambdas in InitLogic must capture nothing. The line is
// logged before the call: if an init never returns, the last Launch line in the log names it.
void Launch::Step(std::string_view what, void (*init)()) {
  engine::Log::Info("Launch: " + std::string(what));
  init();
}

void Launch::NotBuiltYet(std::string_view what) {
  engine::Log::Info("Launch: " + std::string(what) + " not built yet");
}

void Launch::InitLogic() {
  Step("ObjectPool.Init()", [] { ObjectPool::Instance().Init(); });
  Step("BattleMgr.Init()", [] { BattleMgr::Instance().Init(); });
  Step("GradeMgr.Init()", [] { GradeMgr::Instance().Init(); });
  Step("CurrencyMgr.Init()", [] { CurrencyMgr::Instance().Init(); });
  Step("ShopMgr.Init()", [] { ShopMgr::Instance().Init(); });
  Step("SettingsMgr.Init()", [] { SettingsMgr::Instance()->Init(); });
  Step("PlayerMgr.InitData()", [] { PlayerMgr::Instance().InitData(); });
  Step("PlayerMgr.InitMsg()", [] { PlayerMgr::Instance().InitMsg(); });
  Step("LevelMgr.InitData()", [] { LevelMgr::Instance().InitData(); });
  Step("LevelMgr.InitMsg()", [] { LevelMgr::Instance().InitMsg(); });
  Step("ParticleMgr.PreLoadPrefab()", [] { ParticleMgr::Instance().PreLoadPrefab(); });
  Step("LevelRewardMgr.Init()", [] { LevelRewardMgr::Instance().Init(); });
  Step("SpinMgr.Init()", [] { SpinMgr::Instance()->Init(); });
  // Comes last because entering Main opens its window inside this call, when the inits above have
  // already run.
  Step("GameStateMgr.SwitchState(Main)", [] { GameStateMgr::Instance().SwitchState(GameState::Main); });
}

}  // namespace game
