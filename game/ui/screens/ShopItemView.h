// One tile of the shop's grid: the item's icon, its price or its count of
// watched advertisements while locked, the worn marker, and what a tap does
// in each state (pay, watch, wear, nothing).
#pragma once
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progression/ShopItemInfo.h"

namespace game {

class ShopItemView {
 public:
  static constexpr std::string_view AFFORDABLE_COLOR = "000000";  // the price's colour
  static constexpr std::string_view TOO_DEAR_COLOR = "FF0000";

  // The coin and badge sprites of a side's gold: angel gold for Angel, demon
  // gold for Demon; null for Hair (its items keep the template's coin).
  struct CoinSprites {
    const char* coin;
    const char* badge;
  };
  static const CoinSprites* CoinSpritesOf(ShopType side);
  // Both sprites on the two images, when side has them.
  static void SetCoinSprites(engine::ui::Image* coin, engine::ui::Image* badge, ShopType side);

  // Binds the tile's parts and listens to its button. The view lives as long
  // as the panel that made it; the tile lives under that panel.
  explicit ShopItemView(engine::GameObject* tile);
  ~ShopItemView();
  ShopItemView(const ShopItemView&) = delete;
  ShopItemView& operator=(const ShopItemView&) = delete;

  void SetData(ShopItemInfo* info);  // shows the tile for info
  void ClearData();                  // forgets the item, hides the tile
  void Refresh();                    // icon, price or count, state, worn marker, colours
  void OnClick();                    // by the item's state: unlock, watch, wear or nothing
  void TryUnlock();                  // one attempt; a failed gold purchase shows the window's tip
  void TryUnlock(ShopItemInfo* info);  // the same for an item this tile may no longer show

  // The advertisement placement of an item unlocked by watching:
  // "Hairstyle_3", "Angel_Cloth_2" (Desc 3), "Demon_Specialeffects_2".
  static std::string GetADEvent(const ShopItemInfo& info);

  engine::GameObject* tileGO = nullptr;
  engine::ui::Button* btnClick = nullptr;        // the tile's own button
  engine::ui::Image* imgIcon = nullptr;          // "imgIcon"
  engine::ui::Image* imgLock = nullptr;          // "imgLock": hidden for good
  engine::GameObject* goCoinBtn = nullptr;       // "btnCoinUnlock"
  engine::ui::Image* imgCoin = nullptr;          // "btnCoinUnlock/imgCoin"
  engine::ui::Image* imgCoinType = nullptr;      // "btnCoinUnlock/imgCoin/imgCoinType"
  engine::ui::Text* txtCoinNumber = nullptr;     // "btnCoinUnlock/Text"
  engine::GameObject* goAdBtn = nullptr;         // "btnAdUnlock"
  engine::ui::Text* txtAdNumber = nullptr;       // "btnAdUnlock/Text"
  engine::GameObject* goTaskBtn = nullptr;       // "btnTaskUnlock": a task-locked item's task
  engine::ui::Text* txtTask = nullptr;           // "btnTaskUnlock/Text": "LEVEL 5" over "3/5", ...
  engine::ui::Image* imgSelect = nullptr;        // "imgSelect": the worn marker
  engine::ui::Image* imgBg = nullptr;            // "itemBG"
  ShopItemInfo* shopItemInfo = nullptr;          // the item shown; owned by ShopMgr
  std::string angelSelectColor = "FFD34D";       // worn marker, by the item's side
  std::string demonSelectColor = "D7263D";
  std::string hairSelectColor = "FFFFFF";
  std::string clothBgColor = "F1E8FF";           // tile background, by category: pale, so the icons read
  std::string shoesBgColor = "FFF1DC";
  std::string effectBgColor = "E3F4FF";

 private:
  // The task's goal in a few words ("LEVEL 5"); empty for a task the table lacks.
  static std::string TaskText(int32_t taskId);
  const std::string& SelectColor(ShopType side) const;
  const std::string& BgColor(ShopItemType kind) const;
  void ShowUnlockButtons();
  void ShowTask();  // a locked task item: its lock, task and progress
  void ShowPrice();
  void WatchForItem();  // a rewarded advertisement; each completed one is one attempt
  void Wear();
};

}  // namespace game
