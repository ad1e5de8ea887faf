#include "app/Autoplay.h"

#include <cmath>
#include <cstdio>

#include "app/ProcessMemory.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/host/Host.h"
#include "engine/log/Log.h"
#include "engine/platform/Screen.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/frame/GameStateMgr.h"
#include "game/gameplay/LevelMgr.h"
#include "game/gameplay/PlayerMgr.h"
#include "game/progression/CurrencyMgr.h"
#include "game/progression/LevelRewardMgr.h"

namespace app {
namespace {

using game::GameState;

// The elements the bot taps, as a player finds them on the screens.
constexpr const char* START = "Win_MainWindow/Root/btnStart";
constexpr const char* RATE_NO = "Win_RateWindow/Root/BG/btnNo";
constexpr const char* SIGN_CLAIM = "Win_SignWindow/Root/Panel/btnClaim";
constexpr const char* SIGN_CLOSE = "Win_SignWindow/Root/Panel/btnClose";
constexpr const char* PAUSE_RESUME = "Win_PauseWindow/Root/Panel/btnResume";
constexpr const char* PAUSE_COUNT = "Win_PauseWindow/Root/txtCount";
constexpr const char* SPIN_HINT = "Win_BattleWindow/Root/txtSpin";
constexpr const char* CLAIM = "Win_GameOverWindow/Root/Success/btnNext";
constexpr const char* SUCCESS = "Win_GameOverWindow/Root/Success";
constexpr const char* FAIL = "Win_GameOverWindow/Root/Fail";
constexpr const char* RESTART = "Win_GameOverWindow/Root/Fail/btnRestart";
constexpr const char* SKIP = "Win_GameOverWindow/Root/Fail/btnSkipAd";
constexpr double SKIP_AD_PATIENCE = 6;  // seconds after the skip tap before trying again instead
constexpr const char* CHEST_ROOM = "Win_GameOverWindow/Root/Chest";
constexpr const char* CHEST_ROOT = "Win_GameOverWindow/Root/Chest/ChestRoot";
constexpr const char* CHEST_CONTINUE = "Win_GameOverWindow/Root/Chest/btnContinue";
constexpr const char* OFFER = "Win_GameOverWindow/Root/Reward";
constexpr const char* OFFER_TAKE = "Win_GameOverWindow/Root/Reward/btnNextAd";
constexpr const char* OFFER_SKIP = "Win_GameOverWindow/Root/Reward/btnContinue";
// The overlay is a root canvas, which a path cannot name alone: its backdrop shows with it.
constexpr const char* AD_OVERLAY = "AdOverlay/Backdrop";
constexpr const char* AD_COUNTDOWN = "AdOverlay/Countdown";
constexpr const char* AD_CLOSE = "AdOverlay/btnClose";

std::string Fixed(double value, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

std::string SideName(game::TargetPlayerType type) {
  switch (type) {
    case game::TargetPlayerType::Angel: return "angel";
    case game::TargetPlayerType::Demon: return "demon";
    default: return "none";
  }
}

engine::Vec3 PlayerPosition() {
  engine::GameObject* player = game::PlayerMgr::Instance().scene.goPlayer.Get();
  return player ? player->GetTransform()->Position() : engine::Vec3(0, 0, 0);
}

}  // namespace

Autoplay& Autoplay::Get() {
  static Autoplay autoplay;
  return autoplay;
}

void Autoplay::Start(const Settings& settings) {
  settings_ = settings;
  rng_.seed(settings.seed);
  runStart_ = std::chrono::steady_clock::now();
  idleSince_ = Now();
  engine::Log::Info("Autoplay: playing " + std::to_string(settings.levels) + " levels, policy " +
                    std::string(AutoplayPolicyName(settings.policy)) + ", seed " + std::to_string(settings.seed));
  if (!hook_ || !engine::FrameLoop::Get().HasHook(hook_))
    hook_ = engine::FrameLoop::Get().AddHook(engine::FrameLoop::Phase::EndOfFrame, [this] { OnFrame(); });
}

void Autoplay::Stop() {
  if (hook_) engine::FrameLoop::Get().RemoveHook(hook_);
  hook_ = 0;
}

float Autoplay::DragPixels(float x, float targetX, int width, float transSpeed) {
  // The controller moves the lane by DRAG_SCREEN_UNITS / width x pixels x transSpeed per drag event.
  if (transSpeed == 0 || width <= 0) return 0;
  return (targetX - x) * static_cast<float>(width) / (game::PlayerMgr::DRAG_SCREEN_UNITS * transSpeed);
}

std::string_view Autoplay::Ending(bool failed, bool bonus, float balance) {
  if (failed) return "cry";
  if (bonus) return "bonus";
  return std::fabs(balance) >= game::PlayerMgr::GATE_BALANCE ? "gate" : "sad";
}

double Autoplay::Now() const { return engine::Time::UnscaledNow(); }

// ---------------------------------------------------------------- each frame

void Autoplay::OnFrame() {
  if (finished_) return;
  // Lifts the finger of the swipe made in the previous frame, before this frame's handler can
  // press again.
  if (releaseNextFrame_) Release();
  Screen screen = Screen::Other;
  switch (game::GameStateMgr::Instance().curState) {
    case GameState::Main: screen = Screen::Main; break;
    case GameState::Battle: screen = Screen::Battle; break;
    case GameState::GameOver: screen = Screen::GameOver; break;
    default: break;
  }
  if (screen != screen_) {
    // Runs before OnMain can start another level, as StartLevel overwrites record_. Waiting until
    // the result screen is left lets the gold paid there count.
    if (screen_ == Screen::GameOver && inLevel_) FinishLevel();
    screen_ = screen;
    screenSince_ = Now();
    // Ends the hold that OnBattle keeps on the stairs, which has no release of its own.
    if (holding_) Release();
  }
  if (finished_) return;
  CheckStuck(screen);
  // While the overlay is up the screen below gets no input, even before the countdown reaches 0.
  if (HandleAdOverlay()) return;
  switch (screen) {
    case Screen::Main: OnMain(); break;
    case Screen::Battle: OnBattle(); break;
    case Screen::GameOver: OnGameOver(); break;
    case Screen::Other: break;
  }
}

// A windowed ad shows an overlay with a countdown: closed once it reaches 0.
// Headless ads close by themselves.
bool Autoplay::HandleAdOverlay() {
  if (!Shows(AD_OVERLAY)) return false;
  // A finger held on the stairs lifts for the close button, and presses again once the ad is gone.
  if (holding_) Release();
  engine::GameObject* countdown = engine::ui::EventSystem::Get().FindElement(AD_COUNTDOWN);
  auto* text = countdown ? countdown->GetComponent<engine::ui::Text>() : nullptr;
  if (text && text->GetText() == "0") TapWhenSettled(AD_CLOSE);
  return true;
}

void Autoplay::OnMain() {
  if (TapWhenSettled(RATE_NO)) return;
  if (Shows(RATE_NO)) return;
  // The day's sign-in: claimed as a player would, then closed.
  if (Shows(SIGN_CLAIM)) {
    TapWhenSettled(SIGN_CLAIM);
    return;
  }
  if (Shows(SIGN_CLOSE)) {
    TapWhenSettled(SIGN_CLOSE);
    return;
  }
  if (played_ >= settings_.levels) {
    Finish("");
    return;
  }
  if (TapWhenSettled(START)) StartLevel();
}

void Autoplay::StartLevel() {
  const game::LevelMgr& level = game::LevelMgr::Instance();
  const game::CurrencyMgr& gold = game::CurrencyMgr::Instance();
  record_ = LevelRecord{};
  record_.level = level.Level();
  record_.bonus = game::LevelMgr::IsBonusLevel(level.Level());
  // The plan takes the first draw and the offer the second, whatever the policy. Swapping or
  // dropping one changes what a given seed plays.
  record_.plan = PlanLevel(settings_.policy, static_cast<uint32_t>(rng_()));
  record_.takeOffer = (rng_() & 1) != 0;  // the skin offer, if it comes, is taken half the time
  record_.angelGold = gold.Gold();
  record_.demonGold = gold.DemonGold();
  record_.wallStart = std::chrono::steady_clock::now();
  record_.gameStart = Now();
  inLevel_ = true;
  sight_.Look(level.goLevel.Get());
  // Due times of 0 let the first Steer call look at the track at once.
  nextSteer_ = 0;
  nextDrift_ = 0;
  skipTapped_ = false;
  // A value no lane comes near, so the first target is not mistaken for a repeat of the last one.
  lastTarget_ = 1e9f;
}

// ---------------------------------------------------------------- the run

void Autoplay::OnBattle() {
  if (!inLevel_) return;  // a run the bot did not start (a script's); leave it be
  // A paused run (the window lost the focus): resume, then wait out the count.
  if (TapWhenSettled(PAUSE_RESUME) || Shows(PAUSE_RESUME) || Shows(PAUSE_COUNT)) return;
  const game::PlayerMgr& player = game::PlayerMgr::Instance();
  if (Shows(SPIN_HINT)) {
    if (Now() - lastTap_ >= 1.0) {  // one tap spins; the hint may linger a moment
      lastTap_ = Now();
      engine::ui::EventSystem::Get().TapAt(ControlPoint());
    }
    return;
  }
  if (player.run.isComplete) {
    // On the stairs the finger stays down until the climb is over.
    if (!record_.bonus && !holding_) Press(ControlPoint());
    return;
  }
  Steer();
}

void Autoplay::Steer() {
  const double now = engine::Time::Now();
  if (now < nextSteer_) return;
  nextSteer_ = now + STEER_EVERY;
  const game::PlayerMgr& player = game::PlayerMgr::Instance();
  const engine::Vec3 p = PlayerPosition();
  float target;
  if (record_.plan.policy == AutoplayPolicy::Careless && player.run.isChange) {
    if (now >= nextDrift_) {
      nextDrift_ = now + DRIFT_EVERY;
      driftTarget_ = std::uniform_real_distribution<float>(-2.5f, 2.5f)(rng_);
    }
    target = driftTarget_;
  } else {
    target = TrackSight::BestLane(sight_.Ahead(p.z), p.x, p.z, record_.plan, player.run.isChange);
  }
  if (std::fabs(target - lastTarget_) < 0.05f && std::fabs(target - p.x) < 0.3f) return;
  if (std::fabs(target - p.x) < 0.05f) return;
  lastTarget_ = target;
  Swipe(target);
}

// A short swipe from the resting point: past the drag threshold, then the
// move that puts the lane at the target; the finger lifts next frame.
void Autoplay::Swipe(float targetX) {
  const game::PlayerMgr& player = game::PlayerMgr::Instance();
  const float pixels = DragPixels(PlayerPosition().x, targetX, engine::Screen::Width(), player.tuning.transSpeed);
  if (pixels == 0) return;
  engine::ui::EventSystem& events = engine::ui::EventSystem::Get();
  const engine::Vec2 start = ControlPoint();
  const engine::Vec2 begun = start + engine::Vec2(pixels > 0 ? DRAG_START_PIXELS : -DRAG_START_PIXELS, 0);
  Press(start);
  events.PointerMove(begun);
  fingerAt_ = begun + engine::Vec2(pixels, 0);
  events.PointerMove(fingerAt_);
  releaseNextFrame_ = true;
}

// ---------------------------------------------------------------- the result

void Autoplay::OnGameOver() {
  if (!inLevel_) return;
  // Taken once per level: when ending is filled, later frames leave the balance and side as they
  // were when the result appeared.
  if (record_.ending.empty()) NoteEnding();
  if (record_.ending.empty()) return;
  if (Shows(CHEST_ROOM)) {
    // Tried before the chests, so once this button has settled it is tapped even if keys remain.
    if (TapWhenSettled(CHEST_CONTINUE)) return;
    // Without keys there is nothing to open, so wait for the continue button. With keys, chest
    // taps stay REACTION_SECONDS apart through lastTap_.
    if (game::LevelRewardMgr::Instance().KeyCount() <= 0 || Now() - lastTap_ < REACTION_SECONDS) return;
    engine::GameObject* root = engine::ui::EventSystem::Get().FindElement(CHEST_ROOT);
    if (!root || Now() - screenSince_ < REACTION_SECONDS) return;
    // The next closed chest, the way a player works along the rows.
    for (auto* button : root->GetComponentsInChildren<engine::ui::Button>()) {
      if (!button->IsInteractable()) continue;
      auto* rect = button->GetGameObject()->GetComponent<engine::ui::RectTransform>();
      if (!rect) continue;
      lastTap_ = Now();
      engine::ui::EventSystem::Get().TapAt(rect->ScreenRect().Center());
      return;
    }
    return;
  }
  if (Shows(OFFER)) {
    TapWhenSettled(record_.takeOffer ? OFFER_TAKE : OFFER_SKIP);
    return;
  }
  if (TapWhenSettled(CLAIM)) return;
  // Reached on each frame without a claim tap, passed levels included; OnFailed does nothing
  // unless the fail panel shows.
  OnFailed();
}

// A failed level is skipped for a rewarded ad, so the next level comes; when
// no ad plays the level is tried again.
void Autoplay::OnFailed() {
  if (!Shows(FAIL)) return;
  if (!skipTapped_) {
    if (TapWhenSettled(SKIP)) skipTapped_ = true;
    return;
  }
  // Settling starts only when the patience is over, so the restart tap comes about 6.6 s after the
  // skip tap at the earliest. Closing a windowed ad also sets lastTap_, which starts the wait
  // afresh.
  if (Now() - lastTap_ >= SKIP_AD_PATIENCE) TapWhenSettled(RESTART);
}

void Autoplay::NoteEnding() {
  const bool failed = Shows(FAIL);
  if (!failed && !Shows(SUCCESS) && !Shows(CHEST_ROOM)) return;  // the result has not shown yet
  const game::PlayerMgr& player = game::PlayerMgr::Instance();
  record_.balance = player.transformation.balanceValue;
  record_.side = SideName(player.run.targetType);
  record_.ending = std::string(Ending(failed, record_.bonus, player.transformation.balanceValue));
}

void Autoplay::FinishLevel() {
  inLevel_ = false;
  idleSince_ = Now();
  ++played_;
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - record_.wallStart).count();
  const double game = Now() - record_.gameStart;
  gameSeconds_ += game;
  const game::CurrencyMgr& gold = game::CurrencyMgr::Instance();
  engine::Log::Info("Autoplay: level=" + std::to_string(record_.level) + " bonus=" + (record_.bonus ? "1" : "0") +
                    " policy=" + std::string(AutoplayPolicyName(record_.plan.policy)) + " side=" + record_.side +
                    " balance=" + Fixed(record_.balance, 2) + " ending=" + record_.ending +
                    " paid=" + std::to_string(gold.Gold() - record_.angelGold) + "/" +
                    std::to_string(gold.DemonGold() - record_.demonGold) +
                    " keys=" + std::to_string(game::LevelRewardMgr::Instance().KeyCount()) + " wall=" + Fixed(wall, 3) +
                    " game=" + Fixed(game, 2));
  if (played_ % MEMORY_EVERY == 0)
    engine::Log::Info("Autoplay: memory levels=" + std::to_string(played_) +
                      " rss_kb=" + std::to_string(ProcessMemory::ResidentKilobytes()) +
                      " heap_kb=" + std::to_string(ProcessMemory::HeapKilobytes()) + " heap=" + ProcessMemory::HeapSource());
}

// A level must end, and the next must start, within MAX_LEVEL_SECONDS: a
// main screen without its start button is as stuck as a level that never ends.
void Autoplay::CheckStuck(Screen screen) {
  const double since = inLevel_ ? record_.gameStart : idleSince_;
  if (Now() - since < MAX_LEVEL_SECONDS) return;
  static constexpr const char* SCREEN_NAMES[] = {"another screen", "Main", "Battle", "GameOver"};
  const int level = inLevel_ ? record_.level : game::LevelMgr::Instance().Level();
  stuck_ = true;
  Finish("Autoplay: level=" + std::to_string(level) + " stuck on " + SCREEN_NAMES[static_cast<int>(screen)] +
         " after " + Fixed(MAX_LEVEL_SECONDS, 0) + " s; stopping");
}

// An empty reason is the normal end; any other is logged as an error before the summary. Setting
// finished_ makes later OnFrame calls return at once.
void Autoplay::Finish(const std::string& why) {
  finished_ = true;
  if (holding_) Release();
  if (!why.empty()) engine::Log::Error(why);
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - runStart_).count();
  engine::Log::Info("Autoplay: played " + std::to_string(played_) + " levels in " + Fixed(wall, 3) + " s (" +
                    Fixed(wall > 0 ? played_ / wall : 0, 1) + " levels per second), " + Fixed(gameSeconds_, 1) +
                    " s of game time, peak rss_kb=" + std::to_string(ProcessMemory::PeakResidentKilobytes()));
  engine::RequestQuit();
}

// ---------------------------------------------------------------- the finger

bool Autoplay::Shows(std::string_view path) const {
  engine::GameObject* element = engine::ui::EventSystem::Get().FindElement(path);
  return element && element->ActiveInHierarchy();
}

// Polled every frame and true only in the frame that taps. An element first seen at 10.0 s is
// tapped from 10.6 s on, provided the last tap is also 0.6 s old. Only one path settles at a time,
// so polling two visible elements in turn would keep restarting the wait.
bool Autoplay::TapWhenSettled(std::string_view path) {
  if (!Shows(path)) {
    // An element that goes away and comes back has to settle anew.
    if (settlingPath_ == path) settlingPath_.clear();
    return false;
  }
  if (settlingPath_ != path) {
    settlingPath_ = path;
    settlingSince_ = Now();
  }
  if (Now() - settlingSince_ < REACTION_SECONDS || Now() - lastTap_ < REACTION_SECONDS) return false;
  lastTap_ = Now();
  settlingPath_.clear();
  engine::ui::EventSystem::Get().Tap(path);
  return true;
}

void Autoplay::Press(engine::Vec2 point) {
  // Keeps each pointer down paired with an up before the next down.
  if (holding_) Release();
  engine::ui::EventSystem::Get().PointerDown(point);
  fingerAt_ = point;
  holding_ = true;
  releaseNextFrame_ = false;
}

void Autoplay::Release() {
  releaseNextFrame_ = false;
  if (!holding_) return;
  holding_ = false;
  // Where the finger is: lifting it elsewhere would be one more drag.
  engine::ui::EventSystem::Get().PointerUp(fingerAt_);
}

engine::Vec2 Autoplay::ControlPoint() const {
  // Low on the screen, clear of the counters at the top and the level text.
  return {engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.25f};
}

}  // namespace app

