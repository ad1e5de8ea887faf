/*
 * Drives one attempt at a level: bus messages change targets and flags, and the physics step turns
 * them into movement. FixedUpdate looks for a pool, walks towards run.targetPos, then tests the
 * end gate and the end of the track, where a coroutine takes over. Items and pools write the same
 * signed values in transformation, pass them to PlayerView and send the balance fill. Init has to
 * come first, since it finds the scene objects and records the start position that StartBattle and
 * Reset use. While run.isComplete or run.isSpin is set, both the walk and the drag stand still.
 */
#include "game/gameplay/PlayerMgr.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenTo.h"
#include "engine/ui/PointerEventData.h"
#include "game/ads/SDKBundle.h"
#include "game/frame/CoDelegator.h"
#include "game/frame/LocalSave.h"
#include "game/frame/MsgListeners.h"
#include "game/frame/ParticleMgr.h"
#include "game/frame/Send.h"
#include "game/frame/Util.h"
#include "game/gameplay/Pool.h"
#include "game/gameplay/CameraFollowProxy.h"
#include "game/gameplay/EndFollowProxy.h"
#include "game/gameplay/LevelMgr.h"
#include "game/frame/RunLinks.h"
#include "game/gameplay/PlayerView.h"

namespace game {

namespace {

constexpr float LEAN_TURN_THRESHOLD = 0.15f;  // lean beyond which the walk turns to the drag's side
constexpr float LEAN_TIME = 0.2f;
constexpr float LEAN_BACK_TIME = 0.1f;
constexpr float POOL_RAY_RAISE = 1.0f;  // the ray starts this far above the character's feet
constexpr float RESET_CAMERA_PITCH = 23.862f;

// The backdrop of the crying close-up, by the side a gate picked.
constexpr const char* ANGEL_BACKDROP = "Material/shidiao";
constexpr const char* DEMON_BACKDROP = "Material/shidiao 1";

// Pool steps per second of each part: a full second of pool moves head and
// weapon 4/17 and the wings 9/17 of the way, matching the items' 17 steps.
constexpr float POOL_HEAD_RATE = 4.0f / 17.0f;
constexpr float POOL_WINGS_RATE = 9.0f / 17.0f;
constexpr float POOL_WEAPON_RATE = 4.0f / 17.0f;

// What the controller listens to on the bus.
constexpr MsgListener<PlayerMgr> LISTENERS[] = {
    {SendType::PointerDown, &PlayerMgr::OnPointerDown},
    {SendType::PointerDrag, &PlayerMgr::OnPointerDrag},
    {SendType::PointerUp, &PlayerMgr::OnPointerUp},
    {SendType::TransValueChange, &PlayerMgr::OnTransValueChange},
    {SendType::SkinChange, &PlayerMgr::OnSkinChange},
    {SendType::ShowSpin, &PlayerMgr::OnShowSpin},
    {SendType::SpinOver, &PlayerMgr::OnSpinOver},
    {SendType::ChangeLevelType, &PlayerMgr::OnChangeLevelType},
};

// Takes absolute values, so parts grown towards opposite sides add up instead of cancelling: head
// 1, wings -1 and weapon 1 give 3.
float Sum3(float a, float b, float c) { return std::abs(a) + std::abs(b) + std::abs(c); }

std::optional<engine::ui::PointerEventData> PointerEvent(const Payload& objs) {
  return PayloadAt<engine::ui::PointerEventData>(objs, 0);
}

}  // namespace

// --- Power level --------------------------------------------------------------

int PlayerMgr::ProgressLevel() const { return LocalSave::GetInt(save_key::PROGRESS_LEVEL, 0); }

// Stores before it sends, so a listener that reads ProgressLevel sees the new value. The value is
// written as given; the upper limit is kept by AddProgressLevel.
void PlayerMgr::SetProgressLevel(int value) {
  LocalSave::SetInt(save_key::PROGRESS_LEVEL, value);
  Send::SendMsg(SendType::PowerLevelChange);
}

// At the maximum nothing is stored and no PowerLevelChange goes out.
void PlayerMgr::AddProgressLevel() {
  if (ProgressLevel() < MAX_PROGRESS_LEVEL) SetProgressLevel(ProgressLevel() + 1);
}

// --- Life cycle ---------------------------------------------------------------

void PlayerMgr::Init() {
  InitData();
  InitMsg();
}

void PlayerMgr::Clear() { ClearMsg(); }

// A scene object that is not found leaves its reference null, and the methods below test for that.
// The positions of the player and the door are recorded as they stand at this call, so it belongs
// before the character has moved: Reset puts both back there.
void PlayerMgr::InitData() {
  scene.goPlayer = engine::GameObject::Find("Player");
  if (!scene.goPlayer) engine::Log::Error("PlayerMgr: no \"Player\" in the scene");
  scene.player = scene.goPlayer ? scene.goPlayer->GetComponent<engine::Rigidbody>() : nullptr;
  scene.playerView = scene.goPlayer ? scene.goPlayer->GetComponentInChildren<PlayerView>(true) : nullptr;
  engine::GameObject* endView = engine::GameObject::Find("EndView");
  scene.endFollow = endView ? endView->GetComponent<EndFollowProxy>() : nullptr;
  engine::Transform* door = endView ? endView->GetTransform()->Find("Door") : nullptr;
  scene.goDoor = door ? door->GetGameObject() : nullptr;
  scene.checkMask = engine::LayerMask::GetMask({"Pool"});
  if (scene.goPlayer) run.originPlayerPos = scene.goPlayer->GetTransform()->Position();
  if (scene.playerView) {
    scene.playerView->Init();
    scene.playerView->Reset();
  }
  engine::Camera* camera = engine::Camera::Main();
  scene.goCamera = camera ? camera->GetGameObject() : nullptr;
  scene.cameraFollow = scene.goCamera ? scene.goCamera->GetComponent<CameraFollowProxy>() : nullptr;
  if (scene.goDoor) scene.originDoorLocalPos = scene.goDoor->GetTransform()->LocalPosition();
  // Kinematic until StartBattle, so physics does not move the waiting character.
  if (scene.player) scene.player->SetKinematic(true);
}

void PlayerMgr::InitMsg() {
  RegisterMsgs<PlayerMgr>(this, LISTENERS);
}

// Walks the same table as InitMsg, so a handler added to LISTENERS is both registered and
// unregistered.
void PlayerMgr::ClearMsg() {
  UnregisterMsgs<PlayerMgr>(this, LISTENERS);
}

// Takes the track's end and the level kind from LevelMgr, so the level has to be set up before
// this call. Clearing isChange lets a gate pick the level type again, and targetPos starts at the
// recorded start position, from where WalkForward moves it on.
void PlayerMgr::StartBattle() {
  SendBalanceFill();
  LevelMgr& level = LevelMgr::Instance();
  run.maxLength = level.GetStartPosZ();
  run.isBonus = level.isBonus;
  if (run.isBonus) {
    // The fill shows the whole side the figure flies for.
    Send::SendMsg(SendType::BalanceValueChange, MakePayload(run.nextIsGod ? 0.0f : 1.0f));
    if (scene.playerView) scene.playerView->AllSet(run.nextIsGod);
  } else if (scene.playerView) {
    scene.playerView->SetWalk();
  }
  // From here on the body is simulated again; CheckEndOfTrack and Reset make it kinematic once
  // more.
  if (scene.player) scene.player->SetKinematic(false);
  run.targetType = TargetPlayerType::Human;
  run.curType = TargetPlayerType::Human;
  run.targetPos = run.originPlayerPos;
  run.isChange = false;
  Zentor::Bundles::SDKBundle::OnGameStarted(Util::ToText(level.Level()));
}

// The early return also freezes the get-up timer, so time at the spin wheel does not use up the
// pool immunity. With getupTime at 5, pools are skipped until the timer has reached 5; the step
// that finds it there clears isGetUp and already looks for a pool.
void PlayerMgr::FixedUpdate(float dt) {
  if (run.isComplete || run.isSpin || !scene.goPlayer) return;
  if (run.isGetUp) {
    if (run.getupTimer < tuning.getupTime) {
      run.getupTimer += dt;
    } else {
      run.isGetUp = false;
      run.getupTimer = 0;
    }
  }
  if (!run.isBonus && !run.isGetUp) CheckPool();
  WalkForward(dt);
  CheckEndGate();
  CheckEndOfTrack();
}

namespace {

// Wider than Bullet's margin round a box: a pool the ray could meet is never missed.
constexpr float POOL_BOX_SLACK = 0.1f;

// Where the runner's look tests the pools: each active pool's box collider's
// world box, widened. Gathered again only when what it comes from may have
// changed: the scene's shape (activations, components, pools made or gone),
// a pool's pose (each pool watches its transform) or any collider's measures;
// otherwise a look is a box test per pool, with nothing of the pool read.
// A gathering works a pool's box out again only when its pose or its box's
// measures are not those it was last worked out from.
struct PoolReaches {
  bool known = false;
  unsigned sceneVersion = 0;
  uint64_t measuresSet = 0;
  // Set when a pool's box is not the first collider on its object. Its reach is then not worked
  // out, and MayMeetAPool answers true everywhere so that the real ray decides.
  bool unboxed = false;  // an active pool whose first collider is not its box: always looked for
  struct Box {
    engine::Vec3 centre, extent;
  };
  std::vector<Box> boxes;

  void Refresh() {
    const unsigned version = engine::World::Get().SceneVersion();
    // Read before the test below rather than inside it, so the mark is taken on each refresh, even
    // one that gathers again for another reason.
    const bool moved = Pool::TakePosesMoved();
    if (known && !moved && sceneVersion == version && measuresSet == engine::Collider::MeasuresSet()) return;
    known = true;
    sceneVersion = version;
    measuresSet = engine::Collider::MeasuresSet();
    unboxed = false;
    boxes.clear();
    for (const Pool* pool : Pool::All()) {
      const engine::GameObject* object = pool->GetGameObject();
      if (!object->ActiveInHierarchy()) continue;
      const auto* box = object->GetComponent<engine::BoxCollider>();
      if (!box) continue;  // nothing the ray meets
      if (object->GetComponent<engine::Collider>() != box) {
        unboxed = true;
        continue;
      }
      const engine::Transform& t = *box->GetTransform();
      // This name hides the member flag of the same name inside the loop. It refers to the result
      // kept on the pool itself, so it outlives the clearing of the list.
      Pool::Reach& known = pool->reach;
      const uint64_t poseVersion = t.Version();
      if (!known.known || known.version != poseVersion || known.boxCenter != box->Center() ||
          known.boxSize != box->Size()) {
        // Turns the rotated box into an axis-aligned one: the absolute rotation matrix times the
        // half size gives the half extents in world axes. A 2 x 2 x 2 box turned 45 degrees about
        // y has half sizes of 1 and reaches 0.707 + 0.707 = 1.414 along x and z, 1.514 with the
        // slack. The absolute value of the half size keeps a negative scale from giving a negative
        // extent.
        const engine::Vec3 half = glm::abs(box->Size() * t.LossyScale()) * 0.5f;
        const glm::mat3 turn = glm::mat3_cast(t.Rotation());
        known = {true, poseVersion, box->Center(), box->Size(), t.TransformPoint(box->Center()),
                 glm::mat3(glm::abs(turn[0]), glm::abs(turn[1]), glm::abs(turn[2])) * half + engine::Vec3(POOL_BOX_SLACK)};
      }
      boxes.push_back({known.centre, known.extent});
    }
    // Reading the poses brought them up to date: a move from now on is told again.
    Pool::TakePosesMoved();
  }
};

PoolReaches& Reaches() {
  static PoolReaches reaches;
  return reaches;
}

// Whether the ray straight down from origin can meet a pool's collider: most
// of the track has none under it, and there the ray is not cast at all. A
// pool's collider is its object's box (one whose first collider is another
// shape is always looked for).
bool MayMeetAPool(const engine::Vec3& origin) {
  PoolReaches& reaches = Reaches();
  reaches.Refresh();
  if (reaches.unboxed) return true;
  // The ray runs straight down, so x and z must lie within the box, and boxes wholly above the
  // origin are left out. There is no lower limit, as the ray has no end. A wrong yes costs one ray
  // cast; a wrong no would lose the pool.
  for (const PoolReaches::Box& box : reaches.boxes)
    if (std::fabs(origin.x - box.centre.x) <= box.extent.x && std::fabs(origin.z - box.centre.z) <= box.extent.z &&
        origin.y >= box.centre.y - box.extent.y)
      return true;
  return false;
}

}  // namespace

// The ray starts above the feet, so a pool surface level with them is still met, and it has no
// length limit, so height above a pool does not matter. A pool of any type other than Angel counts
// as demon.
void PlayerMgr::CheckPool() {
  const engine::Vec3 origin = scene.goPlayer->GetTransform()->Position() + engine::Vec3(0, POOL_RAY_RAISE, 0);
  if (!MayMeetAPool(origin)) return;
  if (!engine::Physics::Raycast(origin, engine::Vec3(0, -1, 0), engine::Physics::INFINITY_DISTANCE, scene.checkMask,
                                &run.hit))
    return;
  Pool* pool = run.hit.gameObject ? run.hit.gameObject->GetComponent<Pool>() : nullptr;
  if (pool) ChangeItem(pool->Type == TargetPlayerType::Angel);
}

// Moves the target, not the character: z runs ahead at walkSpeed, x is whatever the last drag set,
// and the smoothing follows both. At speed 3 and a step of 0.02 s the target gains 0.06 units.
// Copying the current y into the target keeps the smoothing from pulling the character up or down.
void PlayerMgr::WalkForward(float dt) {
  const engine::Vec3 current = scene.goPlayer->GetTransform()->Position();
  run.targetPos.y = current.y;
  run.targetPos.z += dt * tuning.walkSpeed;
  const engine::Vec3 next = CameraFollowProxy::SmoothDamp(current, run.targetPos, run.velocity, SMOOTH_TIME, dt);
  if (scene.player)
    scene.player->MovePosition(next);
  else
    scene.goPlayer->GetTransform()->SetPosition(next);
}

// Once the door has passed its mark the end view stops following and stays there. Reset turns the
// following on again.
void PlayerMgr::CheckEndGate() {
  if (LevelMgr::Instance().isBonus || !scene.goDoor || !scene.endFollow) return;
  if (scene.goDoor->GetTransform()->Position().z > LevelMgr::Instance().GetDoorPosZ())
    scene.endFollow->isFollow = false;
}

// isComplete is set before the sequence starts, so later steps return early and the ending is
// started once per attempt.
void PlayerMgr::CheckEndOfTrack() {
  if (run.isComplete || scene.goPlayer->GetTransform()->Position().z < run.maxLength) return;
  run.isComplete = true;
  if (scene.player) scene.player->SetKinematic(true);
  // On the persistent runner: the sequence outlives the battle screen it closes.
  if (run.isBonus)
    CoDelegator::Coroutine(ShowBonusEnd(), "ShowBonusEnd");
  else
    CoDelegator::Coroutine(ShowEnd(), "ShowEnd");
}

// Brings back what a run changes: pose, steering, model, camera, end view and door. The model is
// zeroed before the closing SendBalanceFill, so listeners get the neutral 0.5. The body is made
// kinematic before it is put back, and stays so until StartBattle.
void PlayerMgr::Reset() {
  if (scene.playerView) scene.playerView->ChangeWings(true);
  run.isChange = false;
  if (scene.player) scene.player->SetKinematic(true);
  run.isComplete = false;
  run.isSpin = false;
  if (scene.goPlayer) {
    engine::Transform* t = scene.goPlayer->GetTransform();
    rotateTween_.Kill();  // a lean still under way would turn the character after the reset
    t->SetPosition(run.originPlayerPos);
    t->SetEulerAngles({0, 0, 0});
  }
  // The steering starts from rest at the start: a retry must not inherit the
  // last attempt's smoothing speed or lane.
  run.velocity = {0, 0, 0};
  run.targetPos = run.originPlayerPos;
  if (scene.playerView) scene.playerView->Reset();
  transformation.balanceValue = transformation.headValue = transformation.wingsValue = transformation.weaponValue = 0;
  if (scene.cameraFollow) scene.cameraFollow->isFollow = true;
  if (scene.endFollow) scene.endFollow->isFollow = true;
  if (scene.goCamera) {
    scene.goCamera->GetTransform()->SetEulerAngles({RESET_CAMERA_PITCH, 0, 0});
    scene.goCamera->SetActive(true);
  }
  if (scene.goDoor) {
    scene.goDoor->SetActive(true);
    scene.goDoor->GetTransform()->SetLocalPosition(scene.originDoorLocalPos);
  }
  if (scene.cameraFollow) scene.cameraFollow->Reset();
  SendBalanceFill();
}

void PlayerMgr::SetEndView(bool isShow) {
  if (scene.endFollow) scene.endFollow->GetGameObject()->SetActive(isShow);
}

// Does nothing once the run is over, so a level that has reached its end cannot fail afterwards,
// nor can it fail twice. GetUp clears the flag again.
void PlayerMgr::SetDead() {
  if (run.isComplete) return;
  run.isComplete = true;
  LevelMgr::Instance().LevelFail();
  RunLinks::SetCanSkip(true);
}

void PlayerMgr::GetUp() {
  run.isComplete = false;
  run.getupTimer = 0;
  run.isGetUp = true;
}

// Changes the look alone; the stored balance and parts keep their values.
void PlayerMgr::SetState(bool isAngel) {
  if (scene.playerView) scene.playerView->AllSet(isAngel);
}

// Linear from -maxEul to maxEul, with t clamped. With maxEul 45, t = 0.25 gives -45 + 90 * 0.25 =
// -22.5, and 0.5 gives 0.
float PlayerMgr::GetEulY(float t) const {
  return -tuning.maxEul + (tuning.maxEul - -tuning.maxEul) * std::clamp(t, 0.0f, 1.0f);
}

// --- Steering -----------------------------------------------------------------

void PlayerMgr::OnPointerDown(const Payload& objs) {
  const auto e = PointerEvent(objs);
  if (!e) return;
  run.isClick = true;
  run.downPos = {e->position.x, e->position.y, 0};
}

// The new target is measured from where the character stands, not from the previous target, so
// events that come faster than the character follows do not pile up.
void PlayerMgr::OnPointerDrag(const Payload& objs) {
  if (run.isComplete || run.isSpin || !scene.goPlayer) return;
  const auto e = PointerEvent(objs);
  if (!e) return;
  const float d = e->delta.x;
  const float x = scene.goPlayer->GetTransform()->Position().x;
  const float width = static_cast<float>(std::max(1, engine::Screen::Width()));
  // On a screen 1080 wide, a drag of 9 pixels at gain 20 gives 6 / 1080 * 9 * 20 = 1 unit. The
  // width is raised to at least 1 above, so this cannot divide by zero.
  const float dx = DRAG_SCREEN_UNITS / width * d * tuning.transSpeed;
  const float a = dx + x;
  run.targetPos.x = std::clamp(a, -LANE_LIMIT, LANE_LIMIT);
  if (a > -LANE_LIMIT && a < LANE_LIMIT) {
    run.moveOffsetX = dx;
  } else if (a > LANE_LIMIT && x < LANE_LIMIT) {
    run.moveOffsetX = LANE_LIMIT - x;
    run.targetPos.x = run.moveOffsetX + x;
  } else if (a < -LANE_LIMIT && x > -LANE_LIMIT) {
    run.moveOffsetX = -LANE_LIMIT - x;
    run.targetPos.x = run.moveOffsetX + x;
  }
  Lean(d);
}

void PlayerMgr::Lean(float d) {
  const float lean = (d < 0 ? -1.0f : 1.0f) * std::min(std::abs(d) / tuning.maxOffsetx, 1.0f);
  const float yaw = GetEulY((lean + 1) * 0.5f);
  const bool flying = scene.playerView && scene.playerView->isFly;
  if (d > 0 && lean > LEAN_TURN_THRESHOLD && !run.isRight) {
    if (scene.playerView && !flying) {
      scene.playerView->SetWalkDir(1);
      scene.playerView->SetWalk();
    }
    run.isLeft = false;
    run.isRight = true;
  } else if (d < 0 && lean < -LEAN_TURN_THRESHOLD && !run.isLeft) {
    if (scene.playerView && !flying) {
      scene.playerView->SetWalkDir(-1);
      scene.playerView->SetWalk();
    }
    run.isLeft = true;
    run.isRight = false;
  }
  // A flying character keeps its rotation, though the side flags above are still updated.
  if (d == 0 || flying) return;
  engine::Transform* t = scene.goPlayer->GetTransform();
  const engine::Vec3 eul = t->EulerAngles();
  // A new drag replaces the lean still under way, so an older pair's return
  // to straight cannot cut the new lean short.
  rotateTween_.Kill();
  rotateTween_ = engine::TweenTo::Rotate(t, {eul.x, yaw, eul.z}, LEAN_TIME).SetEase(engine::Ease::Linear);
  // The return takes the place of the finished lean in rotateTween_, so a Kill from a new drag, a
  // release or Reset stops whichever of the two is running.
  rotateTween_.OnComplete([this, t] {
    rotateTween_ = engine::TweenTo::Rotate(t, {0, 0, 0}, LEAN_BACK_TIME).SetEase(engine::Ease::Linear);
  });
}

// Clearing both side flags lets the next drag set the walk direction again, even towards the same
// side. After the end of a run the rotation is left alone, but the flags and the animation are
// still put back.
void PlayerMgr::OnPointerUp(const Payload&) {
  run.isClick = false;
  run.isLeft = false;
  run.isRight = false;
  if (scene.playerView) {
    scene.playerView->SetWalkDir(0);
    if (scene.playerView->isFly)
      scene.playerView->FlyForward();
    else
      scene.playerView->SetWalk();
  }
  if (run.isComplete || !scene.goPlayer) return;
  engine::Transform* t = scene.goPlayer->GetTransform();
  const engine::Vec3 eul = t->EulerAngles();
  rotateTween_.Kill();
  rotateTween_ = engine::TweenTo::Rotate(t, {eul.x, 0, eul.z}, LEAN_BACK_TIME);
}

// --- Other messages -----------------------------------------------------------

void PlayerMgr::OnSkinChange(const Payload& objs) {
  const auto shopType = PayloadAt<ShopType>(objs, 0);
  const auto itemType = PayloadAt<ShopItemType>(objs, 1);
  const auto name = PayloadAt<std::string>(objs, 2);
  if (!shopType || !itemType || !name || !scene.playerView) return;
  scene.playerView->SetSkin(*shopType, *itemType, *name, false);
}

void PlayerMgr::OnShowSpin(const Payload&) { run.isSpin = true; }
void PlayerMgr::OnSpinOver(const Payload&) { run.isSpin = false; }

// The first gate wins: isChange blocks later ones until StartBattle or Reset clears it. The
// backdrop is changed before DoRotate is called.
void PlayerMgr::OnChangeLevelType(const Payload& objs) {
  const auto type = PayloadAt<TargetPlayerType>(objs, 0);
  if (!type || run.isChange) return;
  run.isChange = true;
  run.targetType = *type;
  if (!scene.playerView) return;
  if (scene.playerView->goBackground)
    if (auto* renderer = scene.playerView->goBackground->GetComponent<engine::MeshRenderer>())
      renderer->material = *type == TargetPlayerType::Angel ? ANGEL_BACKDROP : DEMON_BACKDROP;
  scene.playerView->DoRotate();
}

// --- Tuning -------------------------------------------------------------------

void PlayerMgr::ChangeWalkSpeed(float value) { tuning.walkSpeed = value; }
void PlayerMgr::ChangeCtrlSpeed(float value) { tuning.transSpeed = value; }
void PlayerMgr::ChangeFlySpeed(float value) {
  tuning.flySpeed = value;
  if (scene.playerView) scene.playerView->ChangeFlySpeed(value);
}
void PlayerMgr::ChangeRotate(float value) { tuning.maxEul = value; }
// Lean divides the drag by this value, so a smaller one reaches the full lean sooner: 7 pixels at
// 7, half of that at 3.5.
void PlayerMgr::ChangeRangeX(float value) { tuning.maxOffsetx = value; }
void PlayerMgr::ChangeWalkAnimSpeed(float value) {
  if (scene.playerView) scene.playerView->SetWalkAnimSpeed(value);
}
void PlayerMgr::ChangeMinMove(float value) { tuning.minMove = value; }

// --- Transformation model -----------------------------------------------------

float PlayerMgr::BalanceFill() const {
  return (transformation.balanceValue + MAX_BALANCEVALUE) / (MIN_BALANCEVALUE - MAX_BALANCEVALUE) + 1;
}

void PlayerMgr::SendBalanceFill() const {
  Send::SendMsg(SendType::BalanceValueChange, MakePayload(BalanceFill()));
}

// The order matters. The balance is snapped before it is sent, and the effects run before
// showCloth and showHair are updated, because they compare the old flags with the new values.
// Updating the flags first would mean that no effect ever plays.
void PlayerMgr::OnTransValueChange(const Payload& objs) {
  const auto side = PayloadAt<ItemType>(objs, 0);
  const auto part = PayloadAt<ItemParts>(objs, 1);
  if (!side || !part) return;
  CollectPart(*side, *part);
  SnapFullBalance();
  if (scene.playerView) scene.playerView->ChangeCloth(transformation.wingsValue);
  PlayTransformEffects();
  transformation.showCloth = std::abs(transformation.wingsValue) >= 1;
  transformation.showHair = std::abs(transformation.headValue) >= 1;
  SendBalanceFill();
}

// Moves one part and the balance a step towards the item's side. From neutral, 4 head, 4 weapon
// and 9 wing items fill the parts, and those 17 items at 0.1 make up the balance limit of 1.7.
void PlayerMgr::CollectPart(ItemType side, ItemParts part) {
  float* value = nullptr;
  bool* isAngelPart = nullptr;
  float step = tuning.partChangeValue;
  switch (part) {
    case ItemParts::Head:
      value = &transformation.headValue, isAngelPart = &transformation.isAngelHead;
      break;
    case ItemParts::Wings:
      value = &transformation.wingsValue, isAngelPart = &transformation.isAngelWings, step = WINGS_CHANGE_VALUE;
      break;
    case ItemParts::Weapon:
      value = &transformation.weaponValue, isAngelPart = &transformation.isAngelWeapon;
      break;
    default: return;  // not a body part: nothing grows, the rest still runs
  }
  const bool isAngel = side == ItemType::Angel;
  const float c = isAngel ? 1.0f : -1.0f;
  // A part already full on the item's side changes neither itself nor the balance. An item of the
  // other side still pulls it back. The test comes before the step, so the stored value may pass
  // 1: 0.9 from a pool plus 0.25 is 1.15, and the view is given 1.
  if ((isAngel && *value < 1) || (!isAngel && *value > -1)) {
    *value += c * step;
    // Not clamped: pools may already have pushed the balance past the limits.
    transformation.balanceValue += c * tuning.changeValue;
    const float shown = std::clamp(*value, -1.0f, 1.0f);
    if (scene.playerView) {
      scene.playerView->ChangeView(part, shown);
      if (part == ItemParts::Head) scene.playerView->ChangeHair(shown, false);
    }
  } else {
    engine::Log::Info(ItemPartsName(part));
  }
  *isAngelPart = *value > 0;
  // The second argument tells whether the item agrees with the side the part is on after the step.
  // A demon item that takes the head from 0.5 to 0.25 gives true, then false. A part at exactly 0
  // counts as demon.
  RunLinks::ShowAddTip(*isAngelPart, *isAngelPart ? isAngel : !isAngel);
}

// Parts full on mixed sides leave the balance short of a limit, so it is pushed to the side it
// leans to. Head and weapon full angel with wings full demon give 0.4 + 0.4 - 0.9 = -0.1, which
// becomes -1.7. A balance of exactly 0 goes to demon.
void PlayerMgr::SnapFullBalance() {
  if (Sum3(transformation.headValue, transformation.wingsValue, transformation.weaponValue) >= 3)
    transformation.balanceValue = transformation.balanceValue > 0 ? MAX_BALANCEVALUE : MIN_BALANCEVALUE;
}

// Plays on the step from partial to full, as the flags still hold the state before this item. The
// sign of the wings picks the particle.
void PlayerMgr::PlayTransformEffects() {
  if (!transformation.showCloth && std::abs(transformation.wingsValue) >= 1 && scene.playerView) {
    scene.playerView->DoRotate();
    ParticleMgr::Instance().CreateParticle(
        transformation.wingsValue > 0 ? ParticleType::tianshi_bianshen : ParticleType::emo_bianshen,
        scene.playerView->GetTransform(), {0, 0, 0});
  }
  if (!transformation.showHair && std::abs(transformation.headValue) >= 1 && scene.playerView)
    scene.playerView->ShowHairAnim();
}

// Called from the physics step, hence the fixed step time. The balance moves 1 per second, so it
// goes from neutral to its limit in about 1.7 s, while the wings need 17 / 9, about 1.9 s, and
// head and weapon 4.25 s. A value that has reached its limit is no longer moved by pools of either
// side, and nothing moves once the parts sum to 3.
void PlayerMgr::ChangeItem(bool isAngel) {
  if (Sum3(transformation.headValue, transformation.wingsValue, transformation.weaponValue) >= 3) return;
  const float dt = engine::Time::FixedDeltaTime();
  const float c = isAngel ? 1.0f : -1.0f;
  if (std::abs(transformation.balanceValue) < MAX_BALANCEVALUE) {
    transformation.balanceValue += c * dt;
    SendBalanceFill();
  }
  if (std::abs(transformation.headValue) < 1) transformation.headValue += c * dt * POOL_HEAD_RATE;
  if (std::abs(transformation.wingsValue) < 1) transformation.wingsValue += c * dt * POOL_WINGS_RATE;
  if (std::abs(transformation.weaponValue) < 1) transformation.weaponValue += c * dt * POOL_WEAPON_RATE;
  ShowParts(transformation.headValue, transformation.wingsValue, transformation.weaponValue);
}

// Touches the model and the look but not the run, so the character keeps its place and speed. The
// fill is sent after the zeroing and so shows neutral.
void PlayerMgr::ClearState() {
  transformation.balanceValue = transformation.headValue = transformation.wingsValue = transformation.weaponValue = 0;
  if (scene.playerView) {
    scene.playerView->Clear();
    scene.playerView->DoRotate();
    scene.playerView->SetWalk();
  }
  SendBalanceFill();
}

// Scales from the stored values on each call, so repeated calls do not compound: a head of 0.8 at
// progress 0.5 is shown as 0.4 however often this runs.
void PlayerMgr::ReduceItem(float progress) const {
  ShowParts(transformation.headValue * progress, transformation.wingsValue * progress,
            transformation.weaponValue * progress);
}

// Hair follows the head value and cloth the wings value, so they are updated together with their
// parts.
void PlayerMgr::ShowParts(float head, float wings, float weapon) const {
  if (!scene.playerView) return;
  scene.playerView->ChangeView(ItemParts::Head, head);
  scene.playerView->ChangeView(ItemParts::Wings, wings);
  scene.playerView->ChangeView(ItemParts::Weapon, weapon);
  scene.playerView->ChangeHair(head, false);
  scene.playerView->ChangeCloth(wings);
}

}  // namespace game
