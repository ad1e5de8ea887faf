// The shop screen: the angel, demon and hair tabs down the side, the side's
// coin count, the grid (ShopPanel), the tip shown when a purchase is too dear,
// and the 3D preview character wearing the chosen side's outfit.
#pragma once
#include <array>
#include <memory>
#include <utility>
#include <string>
#include <string_view>

#include "engine/template/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "game/frame/BroadcastCallBack.h"
#include "game/refdata/RefEnums.h"
#include "game/ui/BaseWindowWrapper.h"
#include "game/ui/screens/ShopPanel.h"

namespace game {

class ShopWindow : public BaseWindowWrapper<ShopWindow> {
 public:
  COMPONENT_TYPE();

  static constexpr float TAB_MOVE_TIME = 0.3f;
  static constexpr float TIP_FADE_TIME = 2.0f;

  engine::ui::Button* btnClose = nullptr;     // "Root/btnClose"
  engine::ui::Button* btnHair = nullptr;      // "Root/btnHair"
  engine::ui::Button* btnAngel = nullptr;     // "Root/btnAngel"
  engine::ui::Button* btnDemon = nullptr;     // "Root/btnDemon"
  engine::ui::Shadow* shadowHair = nullptr;   // the shadow on each tab's label
  engine::ui::Shadow* shadowAngel = nullptr;
  engine::ui::Shadow* shadowDemon = nullptr;
  engine::ui::Image* imgCoin = nullptr;       // "Root/imgCoinBg/imgCoin"
  engine::ui::Image* imgCoinType = nullptr;   // "Root/imgCoinBg/imgCoin/imgType"
  engine::ui::Text* txtCoin = nullptr;        // "Root/imgCoinBg/imgCoin/Text"
  engine::ui::Text* txtTip = nullptr;         // "Root/txtTip"
  std::unique_ptr<ShopPanel> shopPanel;       // bound to "Root/ShopPanel"
  ShopType shopType = ShopType::Angel;        // the selected tab
  float selectX = 350.2f;                     // a tab's local x when selected
  float defaultX = 375.0f;                    // and when not
  std::string selectColor = "8D56D6";   // tab colours
  std::string defaultColor = "AA73FB";
  std::string selectShadowColor = "7E34E0";
  std::string defaultShadowColor = "9147FF";

  void InitCtrl() override;  // finds the elements, builds the panel on the angel clothes
  void OnPreOpen() override;  // panel and coins before the fade-in
  void OnOpen() override;    // panel, tabs, coins and preview; tip hidden
  void InitMsg() override;
  void ClearMsg() override;

  void RefreshUI();      // tab places and colours, coin count and sprites, the preview dressed
  void SelectTab(ShopType type);  // a tab button: nothing when already selected
  void OnBtnCloseClick();  // back to the main screen; the preview hides
  void ShowTip();          // the tip at full opacity, fading out over TIP_FADE_TIME

  void OnItemChange(const Payload& objs);      // UseItemChange
  void OnUnlock(const Payload& objs);          // UnLockItemSuccess: the unlock sound, then OnItemChange
  void OnGoldChange(const Payload& objs);      // txtCoin = Gold on the angel tab; the prices' colours
  void OnDemonGoldChange(const Payload& objs); // txtCoin = DemonGold on the demon and hair tabs; likewise

 private:
  std::array<std::pair<engine::ui::Button*, ShopType>, 3> Tabs() const;
  void MoveTabs();
  void ColourTabs();
  void ShowCoins();
  void ShowPreview();
  void HideTip();
};

}  // namespace game
