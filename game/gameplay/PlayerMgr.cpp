#include "game/gameplay/PlayerMgr.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/log/Log.h"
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
#include "game/gameplay/RunLinks.h"
#include "game/gameplay/PlayerView.h"

namespace game {

namespace {

constexpr float LEAN_TURN_THRESHOLD = 0.15f;  // lean beyond which the walk turns to the drag's side
constexpr float LEAN_TIME = 0.2f;
constexpr float LEAN_BACK_TIME = 0.1f;
constexpr float POOL_RAY_RAISE = 1.0f;  // the ray starts this far above the character's feet
constexpr float DRAG_SCREEN_UNITS = 6.0f;  // a drag across the whole screen moves 6 x transSpeed units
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

float Sum3(float a, float b, float c) { return std::abs(a) + std::abs(b) + std::abs(c); }

std::optional<engine::ui::PointerEventData> PointerEvent(const Payload& objs) {
  return PayloadAt<engine::ui::PointerEventData>(objs, 0);
}

}  // namespace

// --- Power level --------------------------------------------------------------

int PlayerMgr::ProgressLevel() const { return LocalSave::GetInt(save_key::PROGRESS_LEVEL, 0); }

void PlayerMgr::SetProgressLevel(int value) {
  LocalSave::SetInt(save_key::PROGRESS_LEVEL, value);
  Send::SendMsg(SendType::PowerLevelChange);
}

void PlayerMgr::AddProgressLevel() {
  if (ProgressLevel() < MAX_PROGRESS_LEVEL) SetProgressLevel(ProgressLevel() + 1);
}

// --- Life cycle ---------------------------------------------------------------

void PlayerMgr::Init() {
  InitData();
  InitMsg();
}

void PlayerMgr::Clear() { ClearMsg(); }

void PlayerMgr::InitData() {
  goPlayer = engine::GameObject::Find("Player");
  if (!goPlayer) engine::Log::Error("PlayerMgr: no \"Player\" in the scene");
  player = goPlayer ? goPlayer->GetComponent<engine::Rigidbody>() : nullptr;
  playerView = goPlayer ? goPlayer->GetComponentInChildren<PlayerView>(true) : nullptr;
  engine::GameObject* endView = engine::GameObject::Find("EndView");
  endFollow = endView ? endView->GetComponent<EndFollowProxy>() : nullptr;
  engine::Transform* door = endView ? endView->GetTransform()->Find("Door") : nullptr;
  goDoor = door ? door->GetGameObject() : nullptr;
  checkMask = engine::LayerMask::GetMask({"Pool"});
  if (goPlayer) originPlayerPos = goPlayer->GetTransform()->Position();
  if (playerView) {
    playerView->Init();
    playerView->Reset();
  }
  engine::Camera* camera = engine::Camera::Main();
  goCamera = camera ? camera->GetGameObject() : nullptr;
  cameraFollow = goCamera ? goCamera->GetComponent<CameraFollowProxy>() : nullptr;
  if (goDoor) originDoorLocalPos = goDoor->GetTransform()->LocalPosition();
  if (player) player->SetKinematic(true);
}

void PlayerMgr::InitMsg() {
  RegisterMsgs<PlayerMgr>(this, LISTENERS);
}

void PlayerMgr::ClearMsg() {
  UnregisterMsgs<PlayerMgr>(this, LISTENERS);
}

void PlayerMgr::StartBattle() {
  SendBalanceFill();
  LevelMgr& level = LevelMgr::Instance();
  maxLength = level.GetStartPosZ();
  isBonus = level.isBonus;
  if (isBonus) {
    // The fill shows the whole side the figure flies for.
    Send::SendMsg(SendType::BalanceValueChange, MakePayload(nextIsGod ? 0.0f : 1.0f));
    if (playerView) playerView->AllSet(nextIsGod);
  } else if (playerView) {
    playerView->SetWalk();
  }
  if (player) player->SetKinematic(false);
  targetType = TargetPlayerType::Human;
  curType = TargetPlayerType::Human;
  targetPos = originPlayerPos;
  isChange = false;
  Zentor::Bundles::SDKBundle::OnGameStarted(Util::ToText(level.Level()));
}

void PlayerMgr::FixedUpdate(float dt) {
  if (isComplete || isSpin || !goPlayer) return;
  if (isGetUp) {
    if (getupTimer < getupTime) {
      getupTimer += dt;
    } else {
      isGetUp = false;
      getupTimer = 0;
    }
  }
  if (!isBonus && !isGetUp) CheckPool();
  WalkForward(dt);
  CheckEndGate();
  CheckEndOfTrack();
}

void PlayerMgr::CheckPool() {
  const engine::Vec3 origin = goPlayer->GetTransform()->Position() + engine::Vec3(0, POOL_RAY_RAISE, 0);
  if (!engine::Physics::Raycast(origin, engine::Vec3(0, -1, 0), engine::Physics::INFINITY_DISTANCE, checkMask, &hit))
    return;
  Pool* pool = hit.gameObject ? hit.gameObject->GetComponent<Pool>() : nullptr;
  if (pool) ChangeItem(pool->Type == TargetPlayerType::Angel);
}

void PlayerMgr::WalkForward(float dt) {
  const engine::Vec3 current = goPlayer->GetTransform()->Position();
  targetPos.y = current.y;
  targetPos.z += dt * walkSpeed;
  const engine::Vec3 next = CameraFollowProxy::SmoothDamp(current, targetPos, velocity, SMOOTH_TIME, dt);
  if (player)
    player->MovePosition(next);
  else
    goPlayer->GetTransform()->SetPosition(next);
}

void PlayerMgr::CheckEndGate() {
  if (LevelMgr::Instance().isBonus || !goDoor || !endFollow) return;
  if (goDoor->GetTransform()->Position().z > LevelMgr::Instance().GetDoorPosZ()) endFollow->isFollow = false;
}

void PlayerMgr::CheckEndOfTrack() {
  if (isComplete || goPlayer->GetTransform()->Position().z < maxLength) return;
  isComplete = true;
  if (player) player->SetKinematic(true);
  // On the persistent runner: the sequence outlives the battle screen it closes.
  if (isBonus)
    CoDelegator::Coroutine(ShowBonusEnd(), "ShowBonusEnd");
  else
    CoDelegator::Coroutine(ShowEnd(), "ShowEnd");
}

void PlayerMgr::Reset() {
  if (playerView) playerView->ChangeWings(true);
  isChange = false;
  if (player) player->SetKinematic(true);
  isComplete = false;
  isSpin = false;
  if (goPlayer) {
    engine::Transform* t = goPlayer->GetTransform();
    rotateTween_.Kill();  // a lean still under way would turn the character after the reset
    t->SetPosition(originPlayerPos);
    t->SetEulerAngles({0, 0, 0});
  }
  // The steering starts from rest at the start: a retry must not inherit the
  // last attempt's smoothing speed or lane.
  velocity = {0, 0, 0};
  targetPos = originPlayerPos;
  if (playerView) playerView->Reset();
  balanceValue = headValue = wingsValue = weaponValue = 0;
  if (cameraFollow) cameraFollow->isFollow = true;
  if (endFollow) endFollow->isFollow = true;
  if (goCamera) {
    goCamera->GetTransform()->SetEulerAngles({RESET_CAMERA_PITCH, 0, 0});
    goCamera->SetActive(true);
  }
  if (goDoor) {
    goDoor->SetActive(true);
    goDoor->GetTransform()->SetLocalPosition(originDoorLocalPos);
  }
  if (cameraFollow) cameraFollow->Reset();
  SendBalanceFill();
}

void PlayerMgr::SetEndView(bool isShow) {
  if (endFollow) endFollow->GetGameObject()->SetActive(isShow);
}

void PlayerMgr::SetDead() {
  if (isComplete) return;
  isComplete = true;
  LevelMgr::Instance().LevelFail();
  RunLinks::SetCanSkip(true);
}

void PlayerMgr::GetUp() {
  isComplete = false;
  getupTimer = 0;
  isGetUp = true;
}

void PlayerMgr::SetState(bool isAngel) {
  if (playerView) playerView->AllSet(isAngel);
}

float PlayerMgr::GetEulY(float t) const { return -maxEul + (maxEul - -maxEul) * std::clamp(t, 0.0f, 1.0f); }

// --- Steering -----------------------------------------------------------------

void PlayerMgr::OnPointerDown(const Payload& objs) {
  const auto e = PointerEvent(objs);
  if (!e) return;
  isClick = true;
  downPos = {e->position.x, e->position.y, 0};
}

void PlayerMgr::OnPointerDrag(const Payload& objs) {
  if (isComplete || isSpin || !goPlayer) return;
  const auto e = PointerEvent(objs);
  if (!e) return;
  const float d = e->delta.x;
  const float x = goPlayer->GetTransform()->Position().x;
  const float width = static_cast<float>(std::max(1, engine::Screen::Width()));
  const float dx = DRAG_SCREEN_UNITS / width * d * transSpeed;
  const float a = dx + x;
  targetPos.x = std::clamp(a, -LANE_LIMIT, LANE_LIMIT);
  if (a > -LANE_LIMIT && a < LANE_LIMIT) {
    moveOffsetX = dx;
  } else if (a > LANE_LIMIT && x < LANE_LIMIT) {
    moveOffsetX = LANE_LIMIT - x;
    targetPos.x = moveOffsetX + x;
  } else if (a < -LANE_LIMIT && x > -LANE_LIMIT) {
    moveOffsetX = -LANE_LIMIT - x;
    targetPos.x = moveOffsetX + x;
  }
  Lean(d);
}

void PlayerMgr::Lean(float d) {
  const float lean = (d < 0 ? -1.0f : 1.0f) * std::min(std::abs(d) / maxOffsetx, 1.0f);
  const float yaw = GetEulY((lean + 1) * 0.5f);
  const bool flying = playerView && playerView->isFly;
  if (d > 0 && lean > LEAN_TURN_THRESHOLD && !isRight) {
    if (playerView && !flying) {
      playerView->SetWalkDir(1);
      playerView->SetWalk();
    }
    isLeft = false;
    isRight = true;
  } else if (d < 0 && lean < -LEAN_TURN_THRESHOLD && !isLeft) {
    if (playerView && !flying) {
      playerView->SetWalkDir(-1);
      playerView->SetWalk();
    }
    isLeft = true;
    isRight = false;
  }
  if (d == 0 || flying) return;
  engine::Transform* t = goPlayer->GetTransform();
  const engine::Vec3 eul = t->EulerAngles();
  // A new drag replaces the lean still under way, so an older pair's return
  // to straight cannot cut the new lean short.
  rotateTween_.Kill();
  rotateTween_ = engine::TweenTo::Rotate(t, {eul.x, yaw, eul.z}, LEAN_TIME).SetEase(engine::Ease::Linear);
  rotateTween_.OnComplete([this, t] {
    rotateTween_ = engine::TweenTo::Rotate(t, {0, 0, 0}, LEAN_BACK_TIME).SetEase(engine::Ease::Linear);
  });
}

void PlayerMgr::OnPointerUp(const Payload&) {
  isClick = false;
  isLeft = false;
  isRight = false;
  if (playerView) {
    playerView->SetWalkDir(0);
    if (playerView->isFly)
      playerView->FlyForward();
    else
      playerView->SetWalk();
  }
  if (isComplete || !goPlayer) return;
  engine::Transform* t = goPlayer->GetTransform();
  const engine::Vec3 eul = t->EulerAngles();
  rotateTween_.Kill();
  rotateTween_ = engine::TweenTo::Rotate(t, {eul.x, 0, eul.z}, LEAN_BACK_TIME);
}

// --- Other messages -----------------------------------------------------------

void PlayerMgr::OnSkinChange(const Payload& objs) {
  const auto shopType = PayloadAt<ShopType>(objs, 0);
  const auto itemType = PayloadAt<ShopItemType>(objs, 1);
  const auto name = PayloadAt<std::string>(objs, 2);
  if (!shopType || !itemType || !name || !playerView) return;
  playerView->SetSkin(*shopType, *itemType, *name, false);
}

void PlayerMgr::OnShowSpin(const Payload&) { isSpin = true; }
void PlayerMgr::OnSpinOver(const Payload&) { isSpin = false; }

void PlayerMgr::OnChangeLevelType(const Payload& objs) {
  const auto type = PayloadAt<TargetPlayerType>(objs, 0);
  if (!type || isChange) return;
  isChange = true;
  targetType = *type;
  if (!playerView) return;
  if (playerView->goBackground)
    if (auto* renderer = playerView->goBackground->GetComponent<engine::MeshRenderer>())
      renderer->material = *type == TargetPlayerType::Angel ? ANGEL_BACKDROP : DEMON_BACKDROP;
  playerView->DoRotate();
}

// --- Tuning -------------------------------------------------------------------

void PlayerMgr::ChangeWalkSpeed(float value) { walkSpeed = value; }
void PlayerMgr::ChangeCtrlSpeed(float value) { transSpeed = value; }
void PlayerMgr::ChangeFlySpeed(float value) {
  flySpeed = value;
  if (playerView) playerView->ChangeFlySpeed(value);
}
void PlayerMgr::ChangeRotate(float value) { maxEul = value; }
void PlayerMgr::ChangeRangeX(float value) { maxOffsetx = value; }
void PlayerMgr::ChangeWalkAnimSpeed(float value) {
  if (playerView) playerView->SetWalkAnimSpeed(value);
}
void PlayerMgr::ChangeMinMove(float value) { minMove = value; }

// --- Transformation model -----------------------------------------------------

float PlayerMgr::BalanceFill() const {
  return (balanceValue + MAX_BALANCEVALUE) / (MIN_BALANCEVALUE - MAX_BALANCEVALUE) + 1;
}

void PlayerMgr::SendBalanceFill() const {
  Send::SendMsg(SendType::BalanceValueChange, MakePayload(BalanceFill()));
}

void PlayerMgr::OnTransValueChange(const Payload& objs) {
  const auto side = PayloadAt<ItemType>(objs, 0);
  const auto part = PayloadAt<ItemParts>(objs, 1);
  if (!side || !part) return;
  CollectPart(*side, *part);
  SnapFullBalance();
  if (playerView) playerView->ChangeCloth(wingsValue);
  PlayTransformEffects();
  showCloth = std::abs(wingsValue) >= 1;
  showHair = std::abs(headValue) >= 1;
  SendBalanceFill();
}

void PlayerMgr::CollectPart(ItemType side, ItemParts part) {
  float* value = nullptr;
  bool* isAngelPart = nullptr;
  float step = partChangeValue;
  switch (part) {
    case ItemParts::Head: value = &headValue, isAngelPart = &isAngelHead; break;
    case ItemParts::Wings: value = &wingsValue, isAngelPart = &isAngelWings, step = WINGS_CHANGE_VALUE; break;
    case ItemParts::Weapon: value = &weaponValue, isAngelPart = &isAngelWeapon; break;
    default: return;  // not a body part: nothing grows, the rest still runs
  }
  const bool isAngel = side == ItemType::Angel;
  const float c = isAngel ? 1.0f : -1.0f;
  if ((isAngel && *value < 1) || (!isAngel && *value > -1)) {
    *value += c * step;
    // Not clamped: pools may already have pushed the balance past the limits.
    balanceValue += c * changeValue;
    const float shown = std::clamp(*value, -1.0f, 1.0f);
    if (playerView) {
      playerView->ChangeView(part, shown);
      if (part == ItemParts::Head) playerView->ChangeHair(shown, false);
    }
  } else {
    engine::Log::Info(ItemPartsName(part));
  }
  *isAngelPart = *value > 0;
  RunLinks::ShowAddTip(*isAngelPart, *isAngelPart ? isAngel : !isAngel);
}

void PlayerMgr::SnapFullBalance() {
  if (Sum3(headValue, wingsValue, weaponValue) >= 3)
    balanceValue = balanceValue > 0 ? MAX_BALANCEVALUE : MIN_BALANCEVALUE;
}

void PlayerMgr::PlayTransformEffects() {
  if (!showCloth && std::abs(wingsValue) >= 1 && playerView) {
    playerView->DoRotate();
    ParticleMgr::Instance().CreateParticle(wingsValue > 0 ? ParticleType::tianshi_bianshen : ParticleType::emo_bianshen,
                                           playerView->GetTransform(), {0, 0, 0});
  }
  if (!showHair && std::abs(headValue) >= 1 && playerView) playerView->ShowHairAnim();
}

void PlayerMgr::ChangeItem(bool isAngel) {
  if (Sum3(headValue, wingsValue, weaponValue) >= 3) return;
  const float dt = engine::Time::FixedDeltaTime();
  const float c = isAngel ? 1.0f : -1.0f;
  if (std::abs(balanceValue) < MAX_BALANCEVALUE) {
    balanceValue += c * dt;
    SendBalanceFill();
  }
  if (std::abs(headValue) < 1) headValue += c * dt * POOL_HEAD_RATE;
  if (std::abs(wingsValue) < 1) wingsValue += c * dt * POOL_WINGS_RATE;
  if (std::abs(weaponValue) < 1) weaponValue += c * dt * POOL_WEAPON_RATE;
  ShowParts(headValue, wingsValue, weaponValue);
}

void PlayerMgr::ClearState() {
  balanceValue = headValue = wingsValue = weaponValue = 0;
  if (playerView) {
    playerView->Clear();
    playerView->DoRotate();
    playerView->SetWalk();
  }
  SendBalanceFill();
}

void PlayerMgr::ReduceItem(float progress) {
  ShowParts(headValue * progress, wingsValue * progress, weaponValue * progress);
}

void PlayerMgr::ShowParts(float head, float wings, float weapon) {
  if (!playerView) return;
  playerView->ChangeView(ItemParts::Head, head);
  playerView->ChangeView(ItemParts::Wings, wings);
  playerView->ChangeView(ItemParts::Weapon, weapon);
  playerView->ChangeHair(head, false);
  playerView->ChangeCloth(wings);
}

}  // namespace game
