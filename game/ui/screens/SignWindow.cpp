/*
 * Shows the week's sign-in rewards and passes claims on to SignMgr, which holds the state; the
 * window keeps only pointers to its parts. InitCtrl finds them, InitMsg attaches the buttons and
 * draws the first picture, and after a claim Refresh reads everything from SignMgr again.
 */
#include "game/ui/screens/SignWindow.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/platform/Calendar.h"
#include "game/ads/AdManager.h"
#include "game/frame/ToolMgr.h"
#include "game/frame/Util.h"
#include "game/refdata/RefSign.h"

namespace game {

REGISTER_COMPONENT(SignWindow);

namespace {

constexpr int32_t WIDE_DAY = SignMgr::DAYS_PER_WEEK;  // the seventh tile is the wide one

// A day without a table row counts as angel, so its tile still gets a coin picture.
bool IsDemon(const RefSign* ref) { return ref && ref->RewardType == RewardType::DemonCoin; }

std::string CoinWords(const RefSign* ref) {
  if (!ref) return "";
  return Util::ToText(ref->RewardNum) + (IsDemon(ref) ? " demon coins" : " angel coins");
}

// Claimed wins over today: day 7 once claimed is "sign_day7_done", while an open day 3 is
// "sign_day_today".
std::string TileSprite(int32_t day, bool done, bool today) {
  std::string name = day == WIDE_DAY ? "sign_day7" : "sign_day";
  if (done) return name + "_done";
  if (today) return name + "_today";
  return name;
}

}  // namespace

bool SignWindow::OpenOnFirstVisit(int32_t level) {
  // The level is tested first, so at level 1 TakeFirstVisit is not called at all.
  if (level < FIRST_LEVEL_PASSED || !SignMgr::Instance().TakeFirstVisit()) return false;
  WindowMgr::Instance().OpenWindow<SignWindow>();
  return true;
}

void SignWindow::InitCtrl() {
  for (int32_t day = 1; day <= SignMgr::DAYS_PER_WEEK; ++day) {
    const std::string path = "Root/Panel/Days/Day" + std::to_string(day);
    // Days count from 1 and the array from 0: "Day1" is dayViews[0].
    DayView& view = dayViews[day - 1];
    view.imgTile = Util::GetChildControl<engine::ui::Image>(this, path);
    view.imgCoin = Util::GetChildControl<engine::ui::Image>(this, path + "/imgCoin");
    view.txtNum = Util::GetChildControl<engine::ui::Text>(this, path + "/txtNum");
    view.goCheck = Util::GetChildObject(this, path + "/imgCheck");
  }
  txtNext = Util::GetChildControl<engine::ui::Text>(this, "Root/Panel/txtNext");
  btnClaim = Util::GetChildControl<engine::ui::Button>(this, "Root/Panel/btnClaim");
  btnDouble = Util::GetChildControl<engine::ui::Button>(this, "Root/Panel/btnDouble");
  btnClose = Util::GetChildControl<engine::ui::Button>(this, "Root/Panel/btnClose");
}

void SignWindow::InitMsg() {
  Util::AddListener(btnClaim, this, "OnBtnClaimClick", [this] { OnBtnClaimClick(); });
  Util::AddListener(btnDouble, this, "OnBtnDoubleClick", [this] { OnBtnDoubleClick(); });
  Util::AddListener(btnClose, this, "OnBtnCloseClick", [this] { OnBtnCloseClick(); });
  // Needs the pointers that InitCtrl has found.
  Refresh();
}

void SignWindow::ClearMsg() {
  Util::RemoveListener(btnClaim, this, "OnBtnClaimClick");
  Util::RemoveListener(btnDouble, this, "OnBtnDoubleClick");
  Util::RemoveListener(btnClose, this, "OnBtnCloseClick");
}

void SignWindow::OnBtnClaimClick() {
  // The 1 is the multiplier, where the advertisement passes AD_MULTIPLE.
  SignMgr::Instance().Sign(1, engine::Calendar::Today());
  Refresh();
}

// The reward is decided when the ad ends, not when it is asked for: a claim
// made meanwhile, a late callback or a new day all find nothing to pay.
void SignWindow::OnBtnDoubleClick() {
  if (!SignMgr::Instance().CanSign()) return;
  const int32_t day = engine::Calendar::Today();
  // The window may be gone when the advertisement ends. The claim goes through SignMgr and does
  // not need it; only the redraw does, so that alone depends on the Ref.
  engine::Ref<SignWindow> self(this);
  Zentor::AdManager::Instance()->ShowRewardAD(SIGN_DOUBLE, [self, day] {
    SignMgr::Instance().Sign(SignMgr::AD_MULTIPLE, day);
    if (SignWindow* window = self.Get()) window->Refresh();
  });
}

void SignWindow::OnBtnCloseClick() { WindowMgr::Instance().CloseWindow<SignWindow>(); }

// With ShownClaimed 2, NextDay 3 and CanSign true, days 1 and 2 are ticked, day 3 is lit, and the
// line starts "Day 3 today: ". With 3, 4 and false, three are ticked, none is lit, the line starts
// "Tomorrow, day 4: ", and both claim buttons are hidden.
void SignWindow::Refresh() {
  const SignMgr& sign = SignMgr::Instance();
  const bool can = sign.CanSign();
  const int32_t claimed = sign.ShownClaimed();
  const int32_t next = sign.NextDay();
  for (int32_t day = 1; day <= SignMgr::DAYS_PER_WEEK; ++day) {
    DayView& view = dayViews[day - 1];
    const RefSign* ref = RefSign::GetRef(day);
    const bool done = day <= claimed;
    if (view.imgTile) ToolMgr::SetSprite(view.imgTile, TileSprite(day, done, can && day == next));
    if (view.imgCoin) ToolMgr::SetSprite(view.imgCoin, IsDemon(ref) ? "jinbi_emo" : "jinbi_tianshi");
    // Without a table row the number keeps the text it had.
    if (view.txtNum && ref) view.txtNum->SetText(Util::ToText(ref->RewardNum));
    Util::SetActive(view.goCheck, done);
  }
  const std::string words = CoinWords(sign.NextRef());
  if (txtNext) txtNext->SetText(can ? "Day " + Util::ToText(next) + " today: " + words
                                    : "Tomorrow, day " + Util::ToText(next) + ": " + words);
  Util::SetActive(btnClaim, can);
  Util::SetActive(btnDouble, can);
}

}  // namespace game
