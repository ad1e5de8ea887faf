// The shop's grid: one tile per item of the chosen side and category, the
// three category buttons (clothes, shoes, effects) and the rewarded
// free-coins button. A plain object bound to "Root/ShopPanel" of the window.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/refdata/RefEnums.h"
#include "game/ui/screens/ShopItemView.h"

namespace game {

class ShopPanel {
 public:
  static constexpr float SCALE_TIME = 0.3f;
  static constexpr std::string_view ANGEL_COINS_AD = "GET_ANGEL_COINS";  // free-coins placements
  static constexpr std::string_view DEMON_COINS_AD = "GET_DEMON_COINS";

  // Binds the panel's parts, hides the tile template and listens to the four
  // buttons; shows nothing until Refresh.
  ShopPanel(engine::GameObject* panel, ShopType type, ShopItemType itemType);
  ~ShopPanel();
  ShopPanel(const ShopPanel&) = delete;
  ShopPanel& operator=(const ShopPanel&) = delete;

  // Fills the grid from ShopMgr.itemInfoDic[shopType][shopItemType], reusing
  // tiles; the background and the buttons follow the selection.
  void Refresh();
  void SelectItemType(ShopItemType type);  // a category button: nothing when already selected
  void OnBtnFreeClick();                   // a rewarded advertisement paying rewardNum of the side's gold

  engine::GameObject* panelGO = nullptr;
  engine::ui::Image* imgBg = nullptr;                  // the panel's own image
  engine::GameObject* itemPrefab = nullptr;            // "items/item", hidden
  engine::Transform* transListParent = nullptr;        // "items"
  engine::ui::Button* btnCloth = nullptr;              // "btnCloth"
  engine::ui::Button* btnShoes = nullptr;              // "btnShoes"
  engine::ui::Button* btnEffects = nullptr;            // "btnSpecial"
  engine::ui::Button* btnFree = nullptr;               // "btnFree"
  engine::ui::Image* imgBtnFreeCoin = nullptr;         // "btnFree/imgCoin"
  engine::ui::Image* imgBtnFreeCoinType = nullptr;     // "btnFree/imgCoin/imgCoinType"
  std::vector<std::unique_ptr<ShopItemView>> itemProxyList;  // tiles made so far, in grid order: "items/item1", ...
  ShopType shopType = ShopType::Angel;
  ShopItemType shopItemType = ShopItemType::Cloth;
  // Panel background, by category: soft tints of the interface's violet, warm sand and sky.
  std::string clothBgColor = "B79CE8";
  std::string shoesBgColor = "E2B77E";
  std::string effectBgColor = "8CC3E8";
  float selectScale = 1.4f;    // category button, selected
  float defaultScale = 1.0f;   // and not
  int32_t rewardNum = 150;     // what the free-coins advertisement pays

 private:
  void FillTiles();
  ShopItemView* TileAt(std::size_t index);  // made from the template on first need
  void PlaceInGrid(engine::GameObject* tile, std::size_t index) const;
  void ColourBackground();
  void ShowButtons();
  void ScaleCategoryButtons();
};

}  // namespace game
