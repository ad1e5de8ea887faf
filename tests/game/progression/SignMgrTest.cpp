// The daily sign-in's calendar: a table of visits (each a day on the device's
// clock, whether the player taps claim, and what the store must hold after it).
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/log/Log.h"
#include "engine/platform/Calendar.h"
#include "game/frame/LocalSave.h"
#include "game/progression/CurrencyMgr.h"
#include "game/progression/SignMgr.h"
#include "game/progression/TaskMgr.h"
#include "game/refdata/D2TableMgr.h"
#include "game/refdata/RefSign.h"
#include "game/refdata/RefTask.h"
#include "tests/support/LocalSaveFixture.h"

namespace game {
namespace {

// Plays the daily sign-in as a series of game starts on chosen dates and checks the coins, the day
// of the week reached and the number of days signed. Visit prepares a start, after which Sign
// takes a reward multiple and the day the claim was made for. Progress passes from one visit to
// the next through LocalSave, and dates are whole numbers written year, month, day, so a later day
// is a larger number.
constexpr const char* SIGN_TABLE =
    "sign\n"
    "Day\tRewardType\tRewardNum\n"
    "1\tAngelCoin\t50\n"
    "2\tDemonCoin\t50\n"
    "3\tAngelCoin\t100\n"
    "4\tDemonCoin\t100\n"
    "5\tAngelCoin\t150\n"
    "6\tDemonCoin\t150\n"
    "7\tAngelCoin\t300\n";
// The condition counts every signed day, not the position in the week.
constexpr const char* TASK_TABLE =
    "tasks\n"
    "TaskId\tTaskType\tCondition\n"
    "1\tSignInDay\t3\n";

class SignMgrTest : public test::LocalSaveFixture {
 protected:
  // SignMgr is not started here; each test calls Visit first, which does it.
  void SetUp() override {
    test::LocalSaveFixture::SetUp();
    engine::LogCapture quiet;
    D2TableMgr::LoadByTable(RefSign::cacheMap, D2TableMgr::LoadTableByText("sign", SIGN_TABLE, 2, 3));
    D2TableMgr::LoadByTable(RefTask::cacheMap, D2TableMgr::LoadTableByText("task", TASK_TABLE, 2, 3));
    CurrencyMgr::Instance().Init();
    TaskMgr::Instance().Init();
  }
  void TearDown() override {
    TaskMgr::Instance().Clear();
    // The day set on the calendar is shared by the whole process, so it is dropped here or later
    // tests would run on it.
    engine::Calendar::SetToday(std::nullopt);
    test::LocalSaveFixture::TearDown();
  }
  // A new start of the game on that day.
  void Visit(int32_t day) {
    Restart();
    // Set before SignMgr starts, so that its Init already sees the day of this visit.
    engine::Calendar::SetToday(day);
    CurrencyMgr::Instance().Init();
    SignMgr::Instance().Init();
  }
};

TEST_F(SignMgrTest, EachVisitPaysAtMostTheNextDayOfTheWeekOnALaterCalendarDay) {
  // The rows run in order on one store and their coins are running totals, so a row can't be moved
  // or removed alone. Day 3, for example, adds 100 to the 50 angel coins of day 1 and expects 150.
  struct VisitCase {
    const char* what;
    int32_t today;
    int claims;          // taps on claim in this visit
    bool opensItself;    // the first visit of the day with a reward waiting
    int32_t gold, demonGold, weekDay, signedDays;
  } visits[] = {
      {"first day: day 1 pays 50 angel, a double tap pays once", 20270104, 2, true, 50, 0, 1, 1},
      {"a restart the same day pays nothing", 20270104, 1, false, 50, 0, 1, 1},
      {"the clock set back a day pays nothing", 20270103, 1, false, 50, 0, 1, 1},
      {"back on the claimed day, still nothing", 20270104, 1, false, 50, 0, 1, 1},
      {"the next calendar day pays day 2", 20270105, 1, true, 50, 50, 2, 2},
      {"skipped days do not reset the week: day 3", 20270109, 1, true, 150, 50, 3, 3},
      {"a visit without a claim leaves the day waiting", 20270110, 0, true, 150, 50, 3, 3},
      {"the same day's next visit can still claim it", 20270110, 1, false, 150, 150, 4, 4},
      {"the clock set a year forward pays one day", 20280110, 1, true, 300, 150, 5, 5},
      {"day 6", 20280111, 1, true, 300, 300, 6, 6},
      {"day 7", 20280112, 1, true, 600, 300, 7, 7},
      {"after day 7 the week starts again at day 1", 20280113, 1, true, 650, 300, 1, 8},
  };
  for (const VisitCase& v : visits) {
    Visit(v.today);
    // Asked before the claims, while the reward is still waiting. The answer is given once a day
    // even across restarts: the second visit on 20270110 gets false although its reward is
    // unclaimed.
    EXPECT_EQ(SignMgr::Instance().TakeFirstVisit(), v.opensItself) << v.what;
    // The result is ignored because a second tap is expected to fail; the totals below show that
    // it paid nothing.
    for (int i = 0; i < v.claims; ++i) SignMgr::Instance().Sign(1, v.today);
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), v.gold) << v.what;
    EXPECT_EQ(CurrencyMgr::Instance().DemonGold(), v.demonGold) << v.what;
    EXPECT_EQ(LocalSave::GetInt(SignMgr::WEEK_DAY, 0), v.weekDay) << v.what;
    EXPECT_EQ(LocalSave::GetInt("SignInDay", 0), v.signedDays) << v.what;
  }
}

TEST_F(SignMgrTest, TheClockSetForwardThenBackPaysNothingUntilItPassesTheLastClaim) {
  Visit(20270110);
  ASSERT_TRUE(SignMgr::Instance().Sign(1, 20270110));
  // None of these days is later than the claim on the 10th. The 9th, coming after a visit on the
  // 4th, also shows that an earlier visit doesn't move the last claim back.
  for (int32_t day : {20270104, 20270109, 20270110}) {
    Visit(day);
    EXPECT_FALSE(SignMgr::Instance().CanSign()) << day;
    EXPECT_FALSE(SignMgr::Instance().Sign(1, day)) << day;
  }
  Visit(20270111);
  EXPECT_TRUE(SignMgr::Instance().Sign(1, 20270111));
  EXPECT_EQ(LocalSave::GetInt(SignMgr::WEEK_DAY, 0), 2);
}

TEST_F(SignMgrTest, TheDoubledRewardPaysTwiceTheDayOnceAndALateAdPaysNothing) {
  Visit(20270104);
  EXPECT_TRUE(SignMgr::Instance().Sign(SignMgr::AD_MULTIPLE, 20270104));
  // Day 1 is worth 50, so the doubled claim pays 100.
  EXPECT_EQ(CurrencyMgr::Instance().Gold(), 100);
  EXPECT_FALSE(SignMgr::Instance().Sign(SignMgr::AD_MULTIPLE, 20270104)) << "the same ad's reward again";
  EXPECT_FALSE(SignMgr::Instance().Sign(1, 20270104)) << "a claim after the ad";

  Visit(20270105);
  engine::Calendar::SetToday(20270106);  // the ad asked for on the 5th ends after midnight
  // The claim names the 5th but the calendar now says the 6th, and this mismatch refuses it, so
  // day 2's demon coins stay unpaid.
  EXPECT_FALSE(SignMgr::Instance().Sign(SignMgr::AD_MULTIPLE, 20270105));
  EXPECT_EQ(CurrencyMgr::Instance().DemonGold(), 0);
}

TEST_F(SignMgrTest, TheWeekShowsWhatIsClaimedAndWhatComesNext) {
  Visit(20270104);
  EXPECT_EQ(SignMgr::Instance().ShownClaimed(), 0);
  EXPECT_EQ(SignMgr::Instance().NextDay(), 1);
  SignMgr::Instance().Sign(1, 20270104);
  EXPECT_EQ(SignMgr::Instance().ShownClaimed(), 1);
  EXPECT_EQ(SignMgr::Instance().NextDay(), 2) << "tomorrow's reward";

  // Writes the end of the week straight to the store and spares six more visits; the last claim is
  // still today's, so all seven days show as claimed.
  LocalSave::SetInt(SignMgr::WEEK_DAY, 7);
  EXPECT_EQ(SignMgr::Instance().ShownClaimed(), 7) << "the finished week stays ticked on the day it ended";
  EXPECT_EQ(SignMgr::Instance().NextDay(), 1);
  Visit(20270105);
  EXPECT_EQ(SignMgr::Instance().ShownClaimed(), 0) << "a new week the next day";
}

TEST_F(SignMgrTest, TheThirdSignInDayCompletesTheSignInTask) {
  for (int32_t day : {20270104, 20270105, 20270107}) {
    Visit(day);
    // Visit leaves TaskMgr alone, so it is rebuilt here to read the stored count as a real start
    // would. On the third pass that count is 2, one short of the condition.
    TaskMgr::Instance().Clear();
    TaskMgr::Instance().Init();
    EXPECT_FALSE(TaskMgr::Instance().TaskHasComplete(1)) << day;
    SignMgr::Instance().Sign(1, day);
  }
  // No Init runs after the third claim, so Sign itself must have passed the new count to the task.
  EXPECT_TRUE(TaskMgr::Instance().TaskHasComplete(1));
}

}  // namespace
}  // namespace game
