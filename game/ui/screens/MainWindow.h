// The home screen between levels (the Main state): the block of five levels
// with the passed ones marked, the two coin counters, the start, shop and
// rewarded free-coin buttons, the choose-side hint, and the rating prompt's
// chance to appear each time it opens.
#pragma once
#include <string_view>
#include <vector>

#include "engine/template/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/frame/BroadcastCallBack.h"
#include "game/ui/BaseWindowWrapper.h"

namespace game {

class MainWindow : public BaseWindowWrapper<MainWindow> {
 public:
  COMPONENT_TYPE();

  static constexpr int FREE_GOLD = 300;                        // what one free-coin advertisement pays
  static constexpr std::string_view ANGEL_FREE = "Angel_FREE";  // ad placements
  static constexpr std::string_view DEMON_FREE = "Demon_FREE";
  static constexpr std::string_view POWER_FREE = "Oil_FREE";
  static constexpr std::string_view PASSED_COLOR = "BC5DFF";   // marks of the block's passed levels
  static constexpr std::string_view OPEN_COLOR = "FFFFFF";     // the current level and those ahead
  static constexpr int LEVELS_PER_BLOCK = 5;

  engine::ui::Button* btnStart = nullptr;               // "Root/btnStart"
  std::vector<engine::ui::Text*> txtLevelList;          // active texts under "Root/Level/LevelRoot"
  std::vector<engine::ui::Image*> imgLevelList;         // active images under "Root/Level/ProgressRoot"
  engine::ui::Text* txtAngelCoin = nullptr;             // "Root/imgAngelCoinBg/imgCoin/Text"
  engine::ui::Text* txtDemonCoin = nullptr;             // "Root/imgDemonCoinBg/imgCoin/Text"
  engine::ui::Button* btnShop = nullptr;                // "Root/btnShop"
  engine::ui::Button* btnAngelAd = nullptr;             // "Root/btnAngelAd"
  engine::ui::Button* btnDemonAd = nullptr;             // "Root/btnDemonAd"
  engine::GameObject* goTip = nullptr;                  // "Root/Tip"
  engine::ui::Button* btnOK = nullptr;                  // "Root/Tip/btnOK"
  engine::ui::Text* txtChooseTip = nullptr;             // "Root/txtChooseTip"
  engine::ui::RectTransform* trCurrent = nullptr;           // "Root/Level/Current": the ring on the current level
  engine::ui::Button* btnSign = nullptr;                // "Root/btnSign": the daily sign-in
  engine::ui::Button* btnTask = nullptr;                // "Root/btnTask": the tasks

  void InitCtrl() override;
  // The progress row, counters, tip and side hint before the fade-in, so the
  // first visible frame shows them as they are.
  void OnPreOpen() override;
  void OnOpen() override;  // the same again, the menu music, the rating prompt or the day's sign-in
  void InitMsg() override;
  void ClearMsg() override;

  void OnBtnStartClick();   // starts the level
  void OnBtnShopClick();    // opens the shop screen, then closes this one
  void OnBtnAngelAdClick(); // a rewarded ad paying FREE_GOLD angel gold on completion
  void OnBtnDemonClick();   // the same for demon gold
  void OnBtnPowerClick();   // a rewarded ad raising the power level; no control calls it yet
  void OnBtnSignClick();    // opens the daily sign-in
  void OnBtnTaskClick();    // opens the tasks screen
  void ShowTip();
  void OnBtnOKClick();      // hides the tip
  void RefreshUI();         // both counters from the balances

  void OnGoldChange(const Payload& objs);
  void OnDemonGoldChange(const Payload& objs);
  void OnProgressChange(const Payload& objs) {}  // the power level is not shown here

  void SetLevelProgress();  // the level numbers of the current block and its passed marks

 private:
  void ShowChooseTip();
  void ShowValues();
};

}  // namespace game
