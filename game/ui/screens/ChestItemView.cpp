#include "game/ui/screens/ChestItemView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenTo.h"
#include "engine/tween/Tweens.h"
#include "game/frame/Send.h"
#include "game/frame/ToolMgr.h"
#include "game/frame/Util.h"
#include "game/progression/CurrencyMgr.h"
#include "game/progression/LevelRewardMgr.h"
#include "game/progression/ShopItemInfo.h"
#include "game/settings/SettingsMgr.h"

namespace game {

namespace {

// The coin and badge sprites of a chest's gold, by side.
struct GoldLook {
  ShopType side;
  const char* coin;
  const char* badge;
};
constexpr GoldLook GOLD_LOOKS[] = {
    {ShopType::Angel, "jinbi_1", "jinbi_tianshi"},
    {ShopType::Demon, "jinbi_2", "jinbi_emo"},
};

constexpr float LID_RISE = 110.0f;  // how far the lid lifts off, and how far it tips
constexpr float LID_TILT = 24.0f;
constexpr float LID_TIME = 0.22f;
constexpr float POP_FROM = 0.2f;  // the prize's scale as the lid goes
constexpr float POP_OVER = 1.25f;
constexpr float POP_GROW_TIME = 0.2f;
constexpr float POP_SETTLE_TIME = 0.12f;

const GoldLook& LookOf(ShopType side) {
  for (const GoldLook& look : GOLD_LOOKS)
    if (look.side == side) return look;
  return GOLD_LOOKS[0];
}



}  // namespace

ChestItemView::ChestItemView(engine::GameObject* go, int32_t id) : itemGO(go), m_id(id) {
  if (!itemGO) return;
  btnChest = itemGO->GetComponent<engine::ui::Button>();
  rt = itemGO->GetComponent<engine::ui::RectTransform>();
  imgSkinGO = Util::GetChildObject(itemGO, "imgSkin");
  imgSkin = Util::GetChildControl<engine::ui::Image>(itemGO, "imgSkin");
  imgGoldGO = Util::GetChildObject(itemGO, "imgCoin");
  imgCoin = Util::GetChildControl<engine::ui::Image>(itemGO, "imgCoin");
  imgCoinType = Util::GetChildControl<engine::ui::Image>(itemGO, "imgCoin/imgCoinType");
  txtGold = Util::GetChildControl<engine::ui::Text>(itemGO, "imgCoin/Text");
  imgChestGO = Util::GetChildObject(itemGO, "chestclose");
  chestOpenGO = Util::GetChildObject(itemGO, "chestopen");
  if (engine::GameObject* lidGO = Util::GetChildObject(itemGO, "chestopen/lid")) {
    lid = lidGO->GetTransform();
    lidRest = lid->LocalPosition();
  }
  Util::AddListener(btnChest, this, "OnBtnChestClick", [this] { OnBtnChestClick(); });
}

ChestItemView::~ChestItemView() {
  Util::RemoveListener(btnChest, this, "OnBtnChestClick");
}

void ChestItemView::SetData(int32_t gold) {
  if (btnChest) btnChest->interactable = true;
  goldNum = gold;
  if (txtGold) txtGold->SetText(Util::ToText(goldNum));
  Util::SetActive(imgGoldGO, false);
  Util::SetActive(imgSkinGO, false);
  Util::SetActive(imgChestGO, true);
  Util::SetActive(chestOpenGO, false);
  isOpen = false;
  Util::SetActive(itemGO, true);
  shopType = ToolMgr::Range(0, 2) == 0 ? ShopType::Demon : ShopType::Angel;
}

void ChestItemView::ClearData() {
  goldNum = 0;
  Util::SetActive(itemGO, false);
}

void ChestItemView::OnBtnChestClick() {
  if (isOpen || !LevelRewardMgr::Instance().IsKeyEnough()) return;
  if (btnChest) btnChest->interactable = false;
  Send::SendMsg(SendType::TryOpenChest, MakePayload(m_id, goldNum, rt));
}

// An open chest stays as it is: a repeated answer for it pays nothing more.
void ChestItemView::OpenChest(LevelRewardType type) {
  if (isOpen) return;
  if (type == LevelRewardType::Skin)
    ShowSkin();
  else
    ShowGold();
  Util::SetActive(imgChestGO, false);
  isOpen = true;
  LiftLid(type == LevelRewardType::Skin ? imgSkinGO : imgGoldGO);
  SettingsMgr::Instance()->PlaySound(type == LevelRewardType::Skin ? SoundType::Unlock : SoundType::Chest, false);
}

// The closed chest gives way to its open body, whose lid lifts and tips off;
// then the body goes and the prize, hidden until then, pops. Without the
// opening parts the prize pops at once.
void ChestItemView::LiftLid(engine::GameObject* prize) {
  if (!chestOpenGO || !lid) {
    PopPrize(prize);
    return;
  }
  if (prize) prize->GetTransform()->SetLocalScale(engine::Vec3(0, 0, 1));
  Util::SetActive(chestOpenGO, true);
  engine::Tweens::Kill(lid);
  lid->SetLocalPosition(lidRest);
  lid->SetLocalEulerAngles(engine::Vec3(0));
  engine::TweenTo::LocalRotate(lid, engine::Vec3(0, 0, LID_TILT), LID_TIME);
  engine::Ref<engine::GameObject> held(prize);
  engine::Ref<engine::GameObject> opening(chestOpenGO);
  engine::TweenTo::LocalMoveY(lid, lidRest.y + LID_RISE, LID_TIME).OnComplete([held, opening] {
    Util::SetActive(opening.Get(), false);
    PopPrize(held.Get());
  });
}

// The lid is gone and the prize pops out of the chest: it swells past its size and settles.
void ChestItemView::PopPrize(engine::GameObject* prize) {
  if (!prize) return;
  engine::Transform* t = prize->GetTransform();
  engine::Tweens::Kill(t);
  t->SetLocalScale(engine::Vec3(POP_FROM, POP_FROM, 1));
  engine::Ref<engine::GameObject> held(prize);
  engine::TweenTo::Scale(t, engine::Vec3(POP_OVER, POP_OVER, 1), POP_GROW_TIME).OnComplete([held] {
    if (engine::GameObject* go = held.Get()) engine::TweenTo::Scale(go->GetTransform(), engine::Vec3(1), POP_SETTLE_TIME);
  });
}

void ChestItemView::ShowSkin() {
  const SkinInfo& skin = LevelRewardMgr::Instance().CurSkinInfo();
  if (!skin.IsEmpty()) {
    ToolMgr::SetSprite(imgSkin, skin.CurRefShop->IconName);
    skin.ShopItemInfo->UnLock(true);
  }
  Util::SetActive(imgGoldGO, false);
  Util::SetActive(imgSkinGO, true);
}

void ChestItemView::ShowGold() {
  if (txtGold) txtGold->SetText(Util::ToText(goldNum));
  Util::SetActive(imgGoldGO, true);
  Util::SetActive(imgSkinGO, false);
  const GoldLook& look = LookOf(shopType);
  ToolMgr::SetSprite(imgCoin, look.coin);
  ToolMgr::SetSprite(imgCoinType, look.badge);
  CurrencyMgr::Instance().AddGold(shopType, goldNum);
}

}  // namespace game
