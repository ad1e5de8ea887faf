// What the screens say of a task: what to do, how far the player is, and the
// shop item it unlocks. Shared by the tasks screen and the shop's task tiles.
#pragma once
#include <algorithm>
#include <string>

#include "game/frame/Util.h"
#include "game/progression/ShopItemInfo.h"
#include "game/progression/ShopMgr.h"
#include "game/progression/TaskInfo.h"

namespace game::task_words {

// "Play 20 games", by the task's type and condition.
inline std::string Describe(const RefTask& task) {
  const std::string n = Util::ToText(task.Condition);
  switch (task.TaskType) {
    case TaskType::SignInDay: return "Sign in on " + n + " days";
    case TaskType::GradeNum: return "Reach grade " + n;
    case TaskType::BestScore: return "Score " + n + " in one level";
    case TaskType::GameTimes: return "Play " + n + " games";
    case TaskType::ReliveTimes: return "Skip " + n + " failed levels";
    default: return "Task " + Util::ToText(task.TaskId);
  }
}

// "12/20", the value capped at the condition.
inline std::string Progress(const TaskInfo& info) {
  const int32_t shown = std::clamp(info.CurValue(), 0, std::max(info.refTask.Condition, 0));
  return Util::ToText(info.taskState == TaskState::Complete ? info.refTask.Condition : shown) + "/" +
         Util::ToText(info.refTask.Condition);
}

inline float Fill(const TaskInfo& info) {
  if (info.taskState == TaskState::Complete || info.refTask.Condition <= 0) return 1;
  return std::clamp(static_cast<float>(info.CurValue()) / static_cast<float>(info.refTask.Condition), 0.0f, 1.0f);
}

// The first shop item the task unlocks, or null.
inline const ShopItemInfo* Reward(const RefTask& task) {
  for (const ShopItemInfo& item : ShopMgr::Instance().itemInfoList)
    if (item.refShop.UnLockType == UnLockType::Task && item.refShop.Param == task.TaskId) return &item;
  return nullptr;
}

// "angel shoes", the item's side and kind in the player's words.
inline std::string ItemWords(const RefShop& item) {
  const char* side = item.ShopType == ShopType::Angel ? "angel " : item.ShopType == ShopType::Demon ? "demon " : "";
  switch (item.ShopItemType) {
    case ShopItemType::Cloth: return std::string(side) + "clothes";
    case ShopItemType::Shoe: return std::string(side) + "shoes";
    case ShopItemType::Effect: return std::string(side) + "aura";
    default: return "hair style";
  }
}

}  // namespace game::task_words
