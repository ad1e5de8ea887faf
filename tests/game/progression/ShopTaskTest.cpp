// The task list behind task-locked shop items: a task completes once, when its
// watched value reaches its condition, and the shop unlocks the items of it.
#include <gtest/gtest.h>

#include <vector>

#include "engine/log/Log.h"
#include "game/frame/LocalSave.h"
#include "game/frame/Send.h"
#include "game/progression/CurrencyMgr.h"
#include "game/progression/ShopMgr.h"
#include "game/progression/TaskMgr.h"
#include "game/refdata/D2TableMgr.h"
#include "game/refdata/RefShop.h"
#include "game/refdata/RefTask.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/LocalSaveFixture.h"

namespace game {
namespace {

// Feeds values to tasks built from a small in-memory table and checks three results: the
// TaskComplete message, the stored value and the shop item unlocked. The task and shop managers
// are singletons that keep their state between tests, so SetUp loads the tables before any Init
// and TearDown clears both managers while the store fixture is still up.
constexpr const char* TASK_TABLE =
    "tasks\n"
    "TaskId\tTaskType\tCondition\n"
    "3\tBestScore\t500\n"
    "4\tGameTimes\t10\n";
// Only item 2 hangs on a task: its Param 3 is the id of the BestScore task, so a score of 500
// unlocks it.
constexpr const char* SHOP_TABLE =
    "shop items\n"
    "ItemId\tUnLockType\tParam\tDesc\tShopType\tShopItemType\tIconName\n"
    "1\tNone\t0\t1\tAngel\tShoe\ta1\n"
    "2\tTask\t3\t2\tAngel\tShoe\ta2\n"
    "3\tGold\t10\t3\tAngel\tShoe\ta3\n";

// The task ids of the TaskComplete messages, in order.
struct Completions : test::BusRecorder {
  Completions() : BusRecorder({SendType::TaskComplete}) {}
  std::vector<int32_t> Ids() const {
    std::vector<int32_t> out;
    for (const Message& m : messages) out.push_back(m.ints.at(0));
    return out;
  }
};

class ShopTaskTest : public test::LocalSaveFixture {
 protected:
  void SetUp() override {
    test::LocalSaveFixture::SetUp();
    engine::LogCapture quiet;
    D2TableMgr::LoadByTable(RefTask::cacheMap, D2TableMgr::LoadTableByText("task", TASK_TABLE, 2, 3));
    D2TableMgr::LoadByTable(RefShop::cacheMap, D2TableMgr::LoadTableByText("shop", SHOP_TABLE, 2, 3));
    CurrencyMgr::Instance().Init();
    ShopMgr::Instance().Init();
    TaskMgr::Instance().Init();
  }
  void TearDown() override {
    TaskMgr::Instance().Clear();
    ShopMgr::Instance().Clear();
    test::LocalSaveFixture::TearDown();
  }
};

TEST_F(ShopTaskTest, ATaskCompletesOnceAtItsConditionAndUnlocksItsShopItem) {
  Completions done;
  TaskInfo* best = TaskMgr::Instance().GetTaskInfo(3);
  ASSERT_NE(best, nullptr);
  // 120 and 499 stay below 500, 500 meets the condition exactly, and 900 arrives after completion,
  // where it must not send a second message.
  for (int value : {120, 499, 500, 900}) best->SetCurValue(value);
  EXPECT_EQ(done.Ids(), std::vector<int32_t>{3});
  // Values are still stored after completion, hence 900 and not 500.
  EXPECT_EQ(LocalSave::GetInt("BestScore", 0), 900);
  EXPECT_TRUE(TaskMgr::Instance().TaskHasComplete(3));
  EXPECT_FALSE(TaskMgr::Instance().TaskHasComplete(4));
  EXPECT_TRUE(LocalSave::GetBool("UnLockItemId2", false));
  // Unlocking also puts the item on: the key joins ShopType and ShopItemType, and the value is the
  // item id as text.
  EXPECT_EQ(ShopMgr::Instance().GetPlayerSkinId("AngelShoe"), "2");
}

TEST_F(ShopTaskTest, AStoredValueIsReadByTheTasksOfItsTypeAndACompletedTaskStaysCompleteAfterARestart) {
  TaskMgr::Instance().TaskValueChange(TaskType::GameTimes, 7);
  EXPECT_EQ(TaskMgr::Instance().GetTaskInfo(4)->CurValue(), 7);
  EXPECT_EQ(TaskMgr::Instance().GetTaskInfo(3)->CurValue(), 0) << "another type's task is not touched";

  TaskMgr::Instance().GetTaskInfo(4)->SetCurValue(10);
  Restart();
  // Without Clear and Init the Complete state could come from memory and not from the store.
  TaskMgr::Instance().Clear();
  TaskMgr::Instance().Init();
  EXPECT_EQ(TaskMgr::Instance().GetTaskInfo(4)->taskState, TaskState::Complete);

  engine::LogCapture log;
  EXPECT_FALSE(TaskMgr::Instance().TaskHasComplete(42));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "taskinfo is null:42"));
}

}  // namespace
}  // namespace game
