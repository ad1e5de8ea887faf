// The level-end sequences of the runner. ShowEnd checks the side the
// character ends on, walks it through the end gate, grows the stairs as far as
// its transformation reaches, lets the player climb them while a finger is
// down and ends at the opened gate or in the sad ending. ShowBonusEnd shows
// the bonus level's figure and pays the coins of its side once more.
//
// Both run on CoDelegator, one frame update at a time between their waits;
// every wait is in game time. The steps read the controller through a const
// reference; the few that change it are handed the part they write (the run).
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenTo.h"
#include "engine/tween/Tweens.h"
#include "game/ads/AdManager.h"
#include "game/frame/ParticleMgr.h"
#include "game/frame/RunLinks.h"
#include "game/frame/Send.h"
#include "game/frame/Util.h"
#include "game/gameplay/CameraFollowProxy.h"
#include "game/gameplay/LevelMgr.h"
#include "game/gameplay/PlayerMgr.h"
#include "game/gameplay/PlayerView.h"
#include "game/frame/Counters.h"
#include "game/progression/CurrencyMgr.h"
#include "game/progression/TaskFeed.h"

namespace game {

namespace {

using engine::Vec3;

constexpr float MUL_STEPS = 14.0f;          // the multiplier: floor(progress x 14 x 0.2) + 1
constexpr float MUL_STEP_SHARE = 0.2f;
constexpr float GATE_WALK_FACTOR = 2.0f;    // the walks onto the platform go at twice the walk speed
constexpr float STAIR_TIME_FACTOR = 4.0f;   // the stairs grow in the time of a climb at four times the speed
constexpr float STAIR_HEAD_START = 0.1f;    // the first tenth of the growth shows at once
constexpr float WRONG_SIDE_STOP = 1.0f;     // the wrong side stops this far before the end gate
constexpr float CRY_FLOOR_Y = -0.05f;       // the crying character sits on the floor
constexpr float CRY_TIME = 4.0f;
constexpr float TURN_TIME = 0.1f;
constexpr float CAMERA_CENTRE_TIME = 0.3f;
constexpr float HELL_STEP_IN = 0.5f;        // one half step forward onto the first hell step
constexpr float HEAVEN_LOOK_DROP = 3.0f;    // the heaven climb looks this far below its top
constexpr float TOP_PAUSE = 0.1f;
constexpr float GATE_SHOW_TIME = 5.0f;
constexpr float HELL_CAMERA_TIME = 1.0f;
const Vec3 HELL_CAMERA_EUL{20, 0, 0};       // the close-up looks down on the hell gate
constexpr float SAD_LOOK_TIME = 1.0f;
constexpr float SAD_CAMERA_DROP = -3.0f;    // the heaven look sinks by the share of the way not climbed
constexpr float LEAVE_HEIGHT = 10.0f;       // after the sad ending the character rises or sinks out of view
constexpr float LEAVE_TIME = 3.0f;
constexpr int FIRST_INTERSTITIAL_LEVEL = 2;
constexpr float BONUS_CAMERA_TIME = 0.3f;
constexpr float BONUS_SHOW_TIME = 2.2f;
constexpr int32_t BONUS_MUL = 1;

// What the sad ending shows on each side.
struct SadLook {
  ParticleType effect;
  float effectRaise;  // above the character
  float leaveY;       // the relative rise (heaven) or fall (hell) after it
};
constexpr SadLook HEAVEN_SAD{ParticleType::tiantangzhimen, 3.0f, LEAVE_HEIGHT};
constexpr SadLook HELL_SAD{ParticleType::Diyumen, 0.8f, -LEAVE_HEIGHT};

// The state of one ShowEnd, kept by the routine.
struct EndClimb {
  float progress = 0;       // how far up or down the character gets, 0..1
  Vec3 newPos3{0};          // where the climb ends
  float time3 = 0;          // how long the stairs grow
  Vec3 dir{0};              // unit direction of the climb
  float endLength = 0;      // length of the climb
  float stairProgress = 0;  // the share of the steps that appear
  float timer = 0;          // time of the stair growth
};

engine::Transform* Body(const PlayerMgr& p) { return p.scene.goPlayer ? p.scene.goPlayer->GetTransform() : nullptr; }
engine::Transform* FollowCamera(const PlayerMgr& p) {
  return p.scene.goCamera ? p.scene.goCamera->GetTransform() : nullptr;
}
Vec3 Where(const PlayerMgr& p) { return Body(p) ? Body(p)->Position() : Vec3(0); }

// The time to cover a distance at speed; a stopped or reversed walk (the
// tuning panel can set any speed) lands at once instead of never.
float WalkTime(float distance, float speed) {
  if (!(speed > 0)) {
    engine::Log::Warning("PlayerMgr: walk speed " + Util::ToText(speed) + " at the level end, the walk lands at once");
    return 0;
  }
  return std::max(distance, 0.0f) / speed;
}

// A tween of the same length as the wait after it can still be a frame short
// when the routine resumes; it lands now, so the next step starts from its end.
void Land(const PlayerMgr& p) {
  if (engine::Transform* body = Body(p)) engine::Tweens::Kill(body, true);
}

void StopFollowing(const PlayerMgr& p) {
  if (p.scene.cameraFollow) p.scene.cameraFollow->isFollow = false;
}

void CloseBattleScreen() { RunLinks::CloseBattleWindow(); }

void SendHaptic(bool start) {
  Send::SendMsg(start ? SendType::StartContinuousHaptic : SendType::StopContinuousHaptic);
}

// --- Arrival and the side check ----------------------------------------------

TargetPlayerType SideOf(float balance) {
  if (balance > 0) return TargetPlayerType::Angel;
  if (balance < 0) return TargetPlayerType::Demon;
  return TargetPlayerType::Human;
}

// Writes the run's side: where the character ended and whether the next level is the angel's.
void Arrive(const PlayerMgr& p, PlayerMgr::Run& run) {
  if (p.scene.playerView) p.scene.playerView->SetWalkDir(0);
  if (engine::Transform* body = Body(p)) {
    engine::Tweens::Kill(body);  // a lean still under way would turn it back aside
    engine::TweenTo::Rotate(body, Vec3(0), TURN_TIME);
  }
  run.nextIsGod = p.transformation.balanceValue > 0;
  run.curType = SideOf(p.transformation.balanceValue);
}

// Walks straight to the end gate at twice the walk speed: through it on the
// right side, or to a stop just before it on the wrong one.
engine::Routine WalkToGate(const PlayerMgr& p, bool through) {
  const float d = LevelMgr::Instance().GetDoorOffset();
  const Vec3 at = Where(p);
  const float t = WalkTime(d, p.tuning.walkSpeed * GATE_WALK_FACTOR);
  if (through) {
    StopFollowing(p);
    engine::TweenTo::MoveX(FollowCamera(p), 0, CAMERA_CENTRE_TIME);
  }
  const float stop = through ? d : d - WRONG_SIDE_STOP;
  engine::TweenTo::Move(Body(p), {0, at.y, at.z + stop}, t).SetEase(engine::Ease::Linear);
  co_await engine::WaitForSeconds(t);
  Land(p);
}

engine::Routine CryAndFail(const PlayerMgr& p) {
  if (p.scene.playerView) p.scene.playerView->SetCry();
  if (engine::Transform* body = Body(p)) {
    Vec3 at = body->Position();
    at.y = CRY_FLOOR_Y;
    body->SetPosition(at);
  }
  CloseBattleScreen();
  co_await engine::WaitForSeconds(CRY_TIME);
  LevelMgr::Instance().LevelFail();
  RunLinks::SetCanSkip(true);
}

// --- Through the gate and onto the stairs ------------------------------------

engine::Routine WalkOntoPlatform(const PlayerMgr& p) {
  LevelMgr& level = LevelMgr::Instance();
  ParticleMgr::Instance().CreateParticle(ParticleType::FireworkBlue, Where(p));
  if (level.Level() >= FIRST_INTERSTITIAL_LEVEL) Zentor::AdManager::Instance()->ShowInterstitialAD();
  if (p.scene.goDoor) p.scene.goDoor->SetActive(false);
  if (p.scene.playerView) p.scene.playerView->SetCamera(true);
  level.ChangeEnd(p.transformation.balanceValue > 0);
  const Vec3 at = Where(p);
  const float e = std::max(level.GetEndValue(), at.z);  // never back: the platform's end lies ahead
  const float t = WalkTime(e - at.z, p.tuning.walkSpeed * GATE_WALK_FACTOR);
  engine::TweenTo::Move(Body(p), {at.x, at.y, e}, t).SetEase(engine::Ease::Linear);
  co_await engine::WaitForSeconds(t);
  Land(p);
}

// Picks the end of the climb, the share `progress` of the way to the top of
// heaven or the bottom of hell, and turns the character towards it.
engine::Routine TurnToClimb(const PlayerMgr& p, EndClimb& climb) {
  LevelMgr& level = LevelMgr::Instance();
  const bool heaven = p.transformation.balanceValue > 0;
  const Vec3 at = Where(p);
  const Vec3 top = heaven ? level.GetHeavenPos() : level.GetHellPos();
  climb.newPos3 = at + (top - at) * climb.progress;
  climb.time3 = WalkTime(glm::distance(climb.newPos3, at), p.tuning.walkSpeed * STAIR_TIME_FACTOR);
  if (p.scene.playerView) p.scene.playerView->SetIdle();
  StopFollowing(p);
  if (p.transformation.balanceValue < 0) {
    engine::TweenTo::MoveZ(Body(p), HELL_STEP_IN, TURN_TIME).SetRelative().SetEase(engine::Ease::Linear);
    co_await engine::WaitForSeconds(TURN_TIME);
    Land(p);
  }
  if (heaven) {
    const Vec3 look{climb.newPos3.x, std::max(climb.newPos3.y - HEAVEN_LOOK_DROP, 0.0f), climb.newPos3.z};
    engine::TweenTo::LookAt(Body(p), look, TURN_TIME);
    co_return;  // the heaven stairs start growing in the same frame
  }
  engine::TweenTo::LookAt(Body(p), level.GetHellPos(), TURN_TIME);
  co_await engine::WaitForSeconds(TURN_TIME);
  Land(p);
}

void ChangeRoad(bool heaven, float max, float value) {
  if (heaven)
    LevelMgr::Instance().ChangeHeavenRoad(max, value);
  else
    LevelMgr::Instance().ChangeHellRoad(max, value);
}

// The steps appear one after another over time3, until the share
// stairProgress of them stands.
engine::Routine GrowStairs(const PlayerMgr& p, PlayerMgr::Run& run, EndClimb& climb) {
  const Vec3 at = Where(p);
  climb.endLength = glm::distance(climb.newPos3, at);
  climb.dir = climb.endLength > 0 ? (climb.newPos3 - at) / climb.endLength : Vec3(0);
  climb.stairProgress = climb.progress;
  RunLinks::ShowEnergyFill(true);
  climb.timer = climb.time3 * STAIR_HEAD_START;
  const bool heaven = p.transformation.balanceValue > 0;
  while (climb.timer < climb.time3) {
    climb.timer += engine::Time::DeltaTime();
    ChangeRoad(heaven, climb.stairProgress, climb.timer / climb.time3);
    co_await engine::NextFrame();
  }
  RunLinks::SetHelp(true);
  run.isStair = false;
}

// One frame of the climb with the finger down: the character walks up (or
// down) the stairs and its parts shrink with the way that remains.
void ClimbStep(const PlayerMgr& p, PlayerMgr::Run& run, const EndClimb& climb) {
  SendHaptic(true);
  if (!run.isStair) {
    if (p.scene.playerView) p.scene.playerView->SetWalk();
    run.isStair = true;
  }
  engine::Transform* body = Body(p);
  const Vec3 at = body->Position();
  // The last step lands on the end of the climb, so the parts are back to
  // neutral exactly at the top instead of a frame's walk past it.
  const float step = std::clamp(engine::Time::DeltaTime() * p.tuning.walkSpeed, 0.0f, glm::distance(climb.newPos3, at));
  body->SetPosition(at + climb.dir * step);
  const float left = climb.endLength > 0 ? glm::distance(climb.newPos3, body->Position()) / climb.endLength : 0;
  p.ReduceItem(left);
}

void ClimbPause(const PlayerMgr& p, PlayerMgr::Run& run) {
  SendHaptic(false);
  if (!run.isStair) return;
  if (p.scene.playerView) p.scene.playerView->SetIdle();
  run.isStair = false;
}

// Waits without limit for a finger: a player who never touches the screen
// stays on the stairs.
engine::Routine Climb(const PlayerMgr& p, PlayerMgr::Run& run, const EndClimb& climb) {
  while (Body(p) && climb.newPos3.z - Where(p).z > 0) {
    if (run.isClick)
      ClimbStep(p, run, climb);
    else
      ClimbPause(p, run);
    co_await engine::NextFrame();
  }
  if (p.scene.playerView) {
    p.scene.playerView->ChangeWings(false);
    SendHaptic(false);
    p.scene.playerView->SetIdle();
  } else {
    SendHaptic(false);
  }
  co_await engine::WaitForSeconds(TOP_PAUSE);
}

// --- The two endings ---------------------------------------------------------

engine::Routine OpenGate(const PlayerMgr& p) {
  LevelMgr& level = LevelMgr::Instance();
  const bool heaven = p.transformation.balanceValue > 0;
  if (p.scene.playerView) {
    p.scene.playerView->SetHairCtrl(false);
  }
  level.OpenDoor(heaven);
  if (p.scene.playerView) p.scene.playerView->ChangeCamera(level.GetCamera(heaven));
  if (!heaven) {
    if (p.scene.playerView && p.scene.playerView->goCamera)
      engine::TweenTo::Rotate(p.scene.playerView->goCamera->GetTransform(), HELL_CAMERA_EUL, HELL_CAMERA_TIME);
    level.ChangeHellRoad(0, 0);  // the hell steps shrink away behind the character
  }
  CloseBattleScreen();
  co_await engine::WaitForSeconds(GATE_SHOW_TIME);
}

// The follow camera takes over from the close-up and looks up to heaven (or
// down to hell) while the effect of the closed gate shows.
void LookAtTheWayNotTaken(const PlayerMgr& p, const EndClimb& climb, bool heaven) {
  engine::Transform* camera = FollowCamera(p);
  if (camera && p.scene.playerView && p.scene.playerView->goCamera) {
    const engine::Transform* closeUp = p.scene.playerView->goCamera->GetTransform();
    camera->SetPosition(closeUp->Position());
    camera->SetEulerAngles(closeUp->EulerAngles());
  }
  if (p.scene.playerView) p.scene.playerView->SetCamera(false);
  LevelMgr& level = LevelMgr::Instance();
  engine::TweenTo::LookAt(camera, heaven ? level.GetHeavenPos() : level.GetHellPos(), SAD_LOOK_TIME);
  const Vec3 drop = heaven ? Vec3(0, (1 - climb.progress) * SAD_CAMERA_DROP, 0) : Vec3(0);
  engine::TweenTo::Move(camera, drop, SAD_LOOK_TIME).SetRelative();
}

engine::Routine SadEnding(const PlayerMgr& p, const EndClimb& climb) {
  const bool heaven = p.transformation.balanceValue > 0;
  const SadLook& look = heaven ? HEAVEN_SAD : HELL_SAD;
  CloseBattleScreen();
  if (p.scene.playerView) p.scene.playerView->SetSad();
  LookAtTheWayNotTaken(p, climb, heaven);
  ParticleMgr::Instance().CreateParticle(look.effect, Where(p) + Vec3(0, look.effectRaise, 0));
  co_await engine::WaitForSeconds(SAD_LOOK_TIME);

  if (p.scene.playerView) {
    if (heaven)
      p.scene.playerView->SetUp();
    else
      p.scene.playerView->SetDown();
    p.scene.playerView->SetHairCtrl(true);
  }
  engine::TweenTo::MoveY(Body(p), look.leaveY, LEAVE_TIME).SetRelative();
  co_await engine::WaitForSeconds(LEAVE_TIME);
}

// The coin caches are handed over as they are: the bonus level pays and clears them.
void CompleteLevel(const PlayerMgr& p, int32_t mul) {
  const CurrencyMgr& currency = CurrencyMgr::Instance();
  // A won level scores its coins times its multiplier, before the result
  // screen pays them (and a bonus level clears the caches).
  TaskFeed::LevelScored(counters::Saturate(
      (static_cast<int64_t>(currency.angelGoldCache) + currency.demonGoldCache) * mul));
  LevelMgr::Instance().LevelComplete();
  RunLinks::SetGoldValue(mul, p.tuning.baseEarn, currency.angelGoldCache, currency.demonGoldCache);
}

}  // namespace

float PlayerMgr::EndProgress() const {
  return std::clamp(std::abs(transformation.balanceValue) / MAX_BALANCEVALUE +
                        tuning.progressMul * static_cast<float>(ProgressLevel()),
                    0.0f, 1.0f);
}

int32_t PlayerMgr::EndMultiplier(float progress) {
  if (!(progress > 0)) return 1;  // also a NaN progress, which the truncation cannot take
  return static_cast<int32_t>(progress * MUL_STEPS * MUL_STEP_SHARE) + 1;
}

engine::Routine PlayerMgr::ShowEnd() {
  engine::Log::Info("PlayerMgr: ShowEnd");
  Arrive(*this, run);
  EndClimb climb;
  climb.progress = EndProgress();
  if (run.curType != run.targetType) {
    co_await WalkToGate(*this, false);
    co_await CryAndFail(*this);
    co_return;
  }
  co_await WalkToGate(*this, true);
  co_await WalkOntoPlatform(*this);
  co_await TurnToClimb(*this, climb);
  co_await GrowStairs(*this, run, climb);
  co_await Climb(*this, run, climb);
  if (std::abs(transformation.balanceValue) >= PlayerMgr::GATE_BALANCE)
    co_await OpenGate(*this);
  else
    co_await SadEnding(*this, climb);
  CompleteLevel(*this, EndMultiplier(climb.progress));
}

engine::Routine PlayerMgr::ShowBonusEnd() {
  engine::Log::Info("PlayerMgr: ShowBonusEnd");
  LevelMgr& level = LevelMgr::Instance();
  if (scene.playerView) scene.playerView->SetIdle();
  StopFollowing(*this);
  const engine::Transform* pose = level.GetBonusEndCamera();
  if (engine::Transform* camera = FollowCamera(*this); camera && pose) {
    engine::TweenTo::Move(camera, pose->Position(), BONUS_CAMERA_TIME);
    engine::TweenTo::Rotate(camera, pose->EulerAngles(), BONUS_CAMERA_TIME);
  }
  if (const engine::Transform* end = level.GetStartPos())
    engine::TweenTo::Move(Body(*this), end->Position(), BONUS_CAMERA_TIME);
  co_await engine::WaitForSeconds(BONUS_SHOW_TIME);

  CompleteLevel(*this, BONUS_MUL);
  // On top of the gold each coin paid when it was taken; paid as the result
  // screen opens with the caches, so a game left right then keeps it.
  CurrencyMgr& currency = CurrencyMgr::Instance();
  if (run.nextIsGod)
    currency.AddGold(ShopType::Angel, currency.angelGoldCache);
  else
    currency.AddGold(ShopType::Demon, currency.demonGoldCache);
  currency.ClearCache();
}

}  // namespace game
