/*
 * Binds one wheel label to a slot: the constructor finds its text, SetData turns, fills and shows
 * it, and Clear hides it.
 */
#include "game/gameplay/SpinView.h"

#include "engine/core/Transform.h"
#include "engine/ui/TextMesh3D.h"
#include "game/frame/Util.h"
#include "game/progression/SpinInfo.h"

namespace game {

SpinView::SpinView(engine::GameObject* label) : go(label) {
  if (label) txtCount = Util::GetChildControl<engine::ui::TextMesh3D>(label, "txtCount");
}

void SpinView::SetData(const SpinInfo* info, float slotAngle) {
  // Stored before the label check, so the wheel can still look up this slot's angle when the label
  // is gone.
  spinInfo = info;
  angle = slotAngle;
  engine::GameObject* label = go.Get();
  if (!label) return;
  label->GetTransform()->SetLocalEulerAngles(engine::Vec3(0, 0, angle));
  // A missing info or refSpin counts as Coin, which skips the text and so the use of info below.
  const RewardType type = info && info->refSpin ? info->refSpin->RewardType : RewardType::Coin;
  if (engine::ui::TextMesh3D* text = txtCount.Get();
      text && (type == RewardType::AngelCoin || type == RewardType::DemonCoin))
    text->SetText(Util::ToText(info->GetRewardValue()));
  label->SetActive(true);
}

void SpinView::Clear() {
  if (engine::GameObject* label = go.Get()) label->SetActive(false);
}

}  // namespace game
