// The daily sign-in screen: the week's seven days with the claimed ones
// ticked and today's lit, a claim button and a rewarded double. It opens by
// itself on the first main-screen visit of a day with a reward waiting (once
// the first level is behind the player), and from the main screen's calendar.
#pragma once
#include <array>
#include <string_view>

#include "engine/template/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progression/SignMgr.h"
#include "game/ui/BaseWindowWrapper.h"

namespace game {

class SignWindow : public BaseWindowWrapper<SignWindow> {
 public:
  COMPONENT_TYPE();

  static constexpr std::string_view SIGN_DOUBLE = "Sign_DOUBLE";  // ad placement
  static constexpr int32_t FIRST_LEVEL_PASSED = 2;  // opens by itself from this level on

  struct DayView {
    engine::ui::Image* imgTile = nullptr;   // "Root/Panel/Days/Day<n>"
    engine::ui::Image* imgCoin = nullptr;   // ".../imgCoin"
    engine::ui::Text* txtNum = nullptr;     // ".../txtNum"
    engine::GameObject* goCheck = nullptr;  // ".../imgCheck"
  };
  std::array<DayView, SignMgr::DAYS_PER_WEEK> dayViews;
  engine::ui::Text* txtNext = nullptr;       // "Root/Panel/txtNext"
  engine::ui::Button* btnClaim = nullptr;    // "Root/Panel/btnClaim"
  engine::ui::Button* btnDouble = nullptr;   // "Root/Panel/btnDouble"
  engine::ui::Button* btnClose = nullptr;    // "Root/Panel/btnClose"

  // The main screen's hook: opens the window on the day's first visit with a
  // reward waiting; true when it opened.
  static bool OpenOnFirstVisit(int32_t level);

  void InitCtrl() override;
  void InitMsg() override;  // listeners, then Refresh
  void ClearMsg() override;

  void OnBtnClaimClick();   // pays today's reward once
  void OnBtnDoubleClick();  // a rewarded ad pays it twice, if still unclaimed when it ends
  void OnBtnCloseClick();
  void Refresh();           // the tiles, the next-day line and the buttons from SignMgr
};

}  // namespace game
