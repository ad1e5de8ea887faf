// Where each task's progress comes from, and that a task completes exactly at
// its condition, once, unlocking its shop item with the shop's announcement.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/log/Log.h"
#include "game/frame/LocalSave.h"
#include "game/frame/Send.h"
#include "game/progression/CurrencyMgr.h"
#include "game/progression/GradeMgr.h"
#include "game/progression/ScoreMgr.h"
#include "game/progression/ShopMgr.h"
#include "game/progression/TaskFeed.h"
#include "game/progression/TaskMgr.h"
#include "game/refdata/D2TableMgr.h"
#include "game/refdata/RefShop.h"
#include "game/refdata/RefTask.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/LocalSaveFixture.h"

namespace game {
namespace {

// Sends what a player does through TaskFeed and checks how it reaches the grade, the score, the
// tasks and the shop. Won levels arrive as LevelComplete messages, while scores, games played and
// revivals are direct TaskFeed calls. Start and Stop bracket a run of the game: the managers keep
// state in memory, and Stop, Restart and Start in that order make them depend on the store alone.
constexpr const char* TASK_TABLE =
    "tasks\n"
    "TaskId\tTaskType\tCondition\n"
    "2\tGradeNum\t5\n"
    "3\tBestScore\t500\n"
    "4\tGameTimes\t20\n"
    "5\tReliveTimes\t3\n";
// Item 2 waits for task 4, so the twentieth game unlocks it.
constexpr const char* SHOP_TABLE =
    "shop items\n"
    "ItemId\tUnLockType\tParam\tDesc\tShopType\tShopItemType\tIconName\n"
    "1\tNone\t0\t1\tDemon\tShoe\td1\n"
    "2\tTask\t4\t2\tDemon\tShoe\td2\n";

// The tasks completed and the shop's unlock announcements, in order.
struct Recorder : test::BusRecorder {
  Recorder() : BusRecorder({SendType::TaskComplete, SendType::UnLockItemSuccess}) {}
  std::vector<int32_t> Completed() const {
    std::vector<int32_t> ids;
    // Both message types share one list, so the type is checked before the first number is read as
    // a task id.
    for (const Message& m : messages)
      if (m.type == SendType::TaskComplete) ids.push_back(m.ints.at(0));
    return ids;
  }
  int UnlockAnnouncements() const { return Count(SendType::UnLockItemSuccess); }
};

class TaskFeedTest : public test::LocalSaveFixture {
 protected:
  void SetUp() override {
    test::LocalSaveFixture::SetUp();
    engine::LogCapture quiet;
    D2TableMgr::LoadByTable(RefTask::cacheMap, D2TableMgr::LoadTableByText("task", TASK_TABLE, 2, 3));
    D2TableMgr::LoadByTable(RefShop::cacheMap, D2TableMgr::LoadTableByText("shop", SHOP_TABLE, 2, 3));
    // The tables must be loaded by now, since the managers start from them.
    Start();
  }
  void TearDown() override {
    Stop();
    test::LocalSaveFixture::TearDown();
  }
  // The managers in start-up order: the shop before the tasks.
  void Start() {
    // Tasks can complete during Start itself when the store already holds enough progress, so the
    // shop has to be ready before them.
    GradeMgr::Instance().Init();
    CurrencyMgr::Instance().Init();
    ShopMgr::Instance().Init();
    ScoreMgr::Instance().Init();
    TaskMgr::Instance().Init();
    TaskFeed::Instance().Init();
  }
  void Stop() {
    // Takes the managers down in the reverse of their start-up order, the feed first.
    TaskFeed::Instance().Clear();
    TaskMgr::Instance().Clear();
    ShopMgr::Instance().Clear();
  }
};

TEST_F(TaskFeedTest, EachTaskCompletesAtExactlyItsConditionFromWhatThePlayerDoes) {
  struct Case {
    const char* source;
    int32_t taskId;
    // The step number counts from 1 and only the score case uses it: steps 1 to 4 score 100 to
    // 400, and step 5 reaches 500 exactly.
    int steps;  // steps of the source that reach the condition
    std::function<void(int step)> play;
  } cases[] = {
      // Grade 1 to 5 needs 200 + 300 + 400 + 500 experience: 14 won levels.
      {"won levels raise the grade", 2, 14, [](int) { Send::SendMsg(SendType::LevelComplete); }},
      {"a won level's score beats the best", 3, 5, [](int step) { TaskFeed::LevelScored(step * 100); }},
      {"every level that ends is a game", 4, 20, [](int) { TaskFeed::GamePlayed(); }},
      {"a failed level skipped for an ad is a revival", 5, 3, [](int) { TaskFeed::Relived(); }},
  };
  for (const Case& c : cases) {
    // A new recorder for each case keeps earlier completions out of its list; the store and
    // managers are shared by all cases.
    Recorder rec;
    for (int step = 1; step < c.steps; ++step) c.play(step);
    EXPECT_FALSE(TaskMgr::Instance().TaskHasComplete(c.taskId)) << c.source << ": one step short";
    c.play(c.steps);
    EXPECT_TRUE(TaskMgr::Instance().TaskHasComplete(c.taskId)) << c.source;
    // One step past the condition must still count but not complete the task again.
    c.play(c.steps + 1);
    EXPECT_EQ(rec.Completed(), std::vector<int32_t>{c.taskId}) << c.source << ": completed once";
  }
  // The totals include that extra step: the best score is 6 * 100, with 21 games and 4 revivals,
  // while the fifteenth win leaves the grade at 5.
  EXPECT_EQ(GradeMgr::Instance().CurGrade(), 5);
  EXPECT_EQ(LocalSave::GetInt("GradeNum", 0), 5);
  EXPECT_EQ(ScoreMgr::Instance().BestScore(), 600);
  EXPECT_EQ(LocalSave::GetInt("GameTimes", 0), 21);
  EXPECT_EQ(LocalSave::GetInt("ReliveTimes", 0), 4);
}

TEST_F(TaskFeedTest, ALowerScoreLeavesTheBestScoreAlone) {
  TaskFeed::LevelScored(320);
  TaskFeed::LevelScored(90);
  // The last score is replaced even when it is lower; only the best one is kept.
  EXPECT_EQ(ScoreMgr::Instance().Score(), 90);
  EXPECT_EQ(ScoreMgr::Instance().BestScore(), 320);
  EXPECT_EQ(LocalSave::GetInt("BestScore", 0), 320);
}

TEST_F(TaskFeedTest, TheTwentiethGameUnlocksAndPutsOnTheTaskShoesOnceEvenAcrossARestart) {
  Recorder rec;
  for (int i = 0; i < 20; ++i) TaskFeed::GamePlayed();
  EXPECT_EQ(rec.UnlockAnnouncements(), 1);
  EXPECT_TRUE(LocalSave::GetBool("UnLockItemId2", false));
  EXPECT_EQ(ShopMgr::Instance().GetPlayerSkinId("DemonShoe"), "2");

  Stop();
  Restart();
  Start();
  // The twenty-first game is already past the condition, so a task that had lost its completed
  // state would announce the unlock again here.
  TaskFeed::GamePlayed();
  EXPECT_EQ(rec.UnlockAnnouncements(), 1) << "a completed task unlocks nothing again";
  EXPECT_EQ(rec.Completed(), std::vector<int32_t>{4});
}

TEST_F(TaskFeedTest, ProgressMadeBeforeTheTasksWereWatchedCountsAtStartUp) {
  Stop();
  // Only Grade is written, not GradeNum, so task 2 can complete only if start-up passes the grade
  // on to it.
  LocalSave::SetInt("Grade", 6);
  LocalSave::SetInt("BestScore", 800);
  // Made before Start, because the completions are sent while the managers start.
  Recorder rec;
  Start();
  EXPECT_TRUE(TaskMgr::Instance().TaskHasComplete(2));
  EXPECT_TRUE(TaskMgr::Instance().TaskHasComplete(3));
  // The games and revivals tasks have no stored progress and stay open.
  EXPECT_EQ(rec.Completed().size(), 2u);
}

TEST_F(TaskFeedTest, ExperienceSurvivesARestart) {
  // One win is less than the 200 experience the first new grade needs, so the whole amount is
  // still there to compare.
  Send::SendMsg(SendType::LevelComplete);
  Stop();
  Restart();
  Start();
  EXPECT_EQ(GradeMgr::Instance().CurExp(), TaskFeed::EXP_PER_WIN);
}

}  // namespace
}  // namespace game
