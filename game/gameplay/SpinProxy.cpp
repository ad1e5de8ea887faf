/*
 * Runs a prize wheel from the player's touch to the payout. Start binds the labels to the slots;
 * the touch sends ShowSpin with this proxy and moves the camera to the wheel. StartSpin draws the
 * slot first and then turns the wheel to it, so the animation only shows a result already fixed.
 * OnSpinEnd launches the coins and schedules the payout and the end of the spin separately.
 */
#include "game/gameplay/SpinProxy.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/tween/TweenTo.h"
#include "game/frame/Send.h"
#include "game/frame/ToolMgr.h"
#include "game/gameplay/CameraFollowProxy.h"
#include "game/frame/RunLinks.h"
#include "game/progression/SpinMgr.h"

namespace game {

REGISTER_COMPONENT(SpinProxy);

namespace {

// The payout depends only on the drawn slot, never on the wheel, so a wheel
// torn down in the meantime cannot swallow a prize.
void PayReward(int index) {
  if (const SpinInfo* info = SpinMgr::Instance()->GetSpinInfo(index)) info->GetReward();
}

// The run must go on even when the wheel went away meanwhile.
void FinishSpin(engine::Ref<engine::GameObject> wheel) {
  CameraFollowProxy* camera = CameraFollowProxy::Instance();
  camera->isFollow = true;
  camera->ResetRotate();
  Send::SendMsg(SendType::SpinOver, EmptyPayload());
  if (engine::GameObject* go = wheel.Get()) go->SetActive(false);
}

}  // namespace

void SpinProxy::Start() {
  FindParts();
  RefreshList();
}

void SpinProxy::FindParts() {
  engine::Transform* self = GetTransform();
  spinParent = self->Find("spin");
  targetCamera = self->Find("targetCamera");
  createPoint = self->Find("Cylinder003");
  viewList.clear();
  if (!spinParent) {
    engine::Log::Warning("SpinProxy: no \"spin\" under " + GetGameObject()->Name());
    return;
  }
  // Label i is child i of "spin" and later receives slot i, so the order of the children has to
  // match infoList.
  for (int i = 0; i < spinParent->ChildCount(); ++i) viewList.emplace_back(spinParent->GetChild(i)->GetGameObject());
}

void SpinProxy::RefreshList() {
  const std::vector<SpinInfo>& infos = SpinMgr::Instance()->infoList;
  const int n = static_cast<int>(infos.size());
  const int views = static_cast<int>(viewList.size());
  if (views < n) engine::Log::Warning("SpinProxy: " + std::to_string(n) + " slots, " + std::to_string(views) + " labels");
  // With 8 slots the step is -45 degrees: slot 0 gets 45, slot 1 gets 0 and slot 2 gets -45.
  // Without slots the body never runs, so n is never a zero divisor here.
  for (int i = 0; i < n && i < views; ++i) viewList[i].SetData(&infos[i], (-360.0f / n) * (i - 1));
  for (int i = n; i < views; ++i) viewList[i].Clear();
}

void SpinProxy::OnTriggerEnter(engine::Collider& other) {
  if (met_ || used_ || !other.GetGameObject()->CompareTag("Player")) return;
  met_ = true;
  Send::SendMsg(SendType::ShowSpin, MakePayload(this));
  CameraFollowProxy::Instance()->MoveToTarget(targetCamera);
}

float SpinProxy::TargetAngle(int index) const {
  float target = 0;  // a slot with no label stops the wheel at 0
  // The wheel turns against the label's own angle: a label at -45 gives a target of 45. Labels
  // without a slot are skipped.
  for (const SpinView& view : viewList)
    if (view.spinInfo && view.spinInfo->refSpin->Index == index) target = -view.angle;
  return target;
}

void SpinProxy::StartSpin() {
  if (used_ || !spinParent) return;
  // Set before the draw, so a second call cannot draw another slot or start a second tween.
  used_ = true;
  const int index = SpinMgr::Instance()->GetSpinIndex();
  engine::Log::Info("SpinProxy: spin index " + std::to_string(index));
  const float turn = SpinDelta(TargetAngle(index), spinParent->LocalEulerAngles().z);
  // The tween may outlive the wheel, so its callback holds a Ref and does nothing once the proxy
  // is gone.
  engine::Ref<SpinProxy> self(this);
  tweener = engine::TweenTo::RotateBy(spinParent, engine::Vec3(0, 0, turn), SPIN_TIME).OnComplete([self, index] {
    if (SpinProxy* wheel = self.Get()) wheel->OnSpinEnd(index);
  });
}

void SpinProxy::OnSpinEnd(int index) {
  tweener = engine::Tween();
  const SpinInfo* info = SpinMgr::Instance()->GetSpinInfo(index);
  // A missing slot or a reward other than AngelCoin leaves this false.
  const bool isAngel = info && info->refSpin->RewardType == RewardType::AngelCoin;
  const engine::Vec3 from = (createPoint ? createPoint : GetTransform())->Position() + engine::Vec3(0, COIN_RISE, 0);
  RunLinks::CreateCoinEffect(isAngel, from, COIN_COUNT);
  ToolMgr::Instance().DelayCallBack([index] { PayReward(index); }, REWARD_DELAY);
  engine::Ref<engine::GameObject> wheel(GetGameObject());
  ToolMgr::Instance().DelayCallBack([wheel] { FinishSpin(wheel); }, OVER_DELAY);
}

}  // namespace game
