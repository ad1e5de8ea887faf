// One chest of the chest room: a copy of the chest template, closed until a
// key opens it, then showing the gold it paid or the skin it gave.
#pragma once
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/progression/LevelRewardType.h"
#include "game/refdata/RefEnums.h"

namespace game {

class ChestItemView {
 public:
  // Binds the copy's parts and listens to its button. The view lives as long
  // as the window that made it, and the copy lives under that window.
  ChestItemView(engine::GameObject* itemGO, int32_t id);
  ~ChestItemView();
  ChestItemView(const ChestItemView&) = delete;
  ChestItemView& operator=(const ChestItemView&) = delete;

  int32_t ID() const { return m_id; }

  void SetData(int32_t goldNum);  // closed, clickable, shown, with a new amount and a drawn side
  void ClearData();               // no gold, hidden
  void OnBtnChestClick();         // with a key: disable the button and ask for the chest to open
  void OpenChest(LevelRewardType type);  // shows (and pays) what the chest gave

  engine::GameObject* itemGO = nullptr;
  engine::ui::Button* btnChest = nullptr;
  engine::ui::RectTransform* rt = nullptr;
  engine::GameObject* imgSkinGO = nullptr;
  engine::ui::Image* imgSkin = nullptr;
  engine::GameObject* imgGoldGO = nullptr;
  engine::ui::Image* imgCoin = nullptr;
  engine::ui::Image* imgCoinType = nullptr;
  engine::ui::Text* txtGold = nullptr;
  engine::GameObject* imgChestGO = nullptr;
  engine::GameObject* chestOpenGO = nullptr;  // the opening: the glowing body and the lid that lifts off
  engine::Transform* lid = nullptr;
  int32_t goldNum = 0;
  ShopType shopType = ShopType::Angel;
  bool isOpen = false;

 private:
  void LiftLid(engine::GameObject* prize);
  static void PopPrize(engine::GameObject* prize);
  void ShowSkin();
  void ShowGold();

  int32_t m_id = 0;
  engine::Vec3 lidRest{0, 0, 0};  // the lid's place on the body
};

}  // namespace game
