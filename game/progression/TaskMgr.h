// The tasks that task-locked shop items refer to: each watches one progress
// value (stored under its TaskType's name) and completes once it reaches its
// condition, which unlocks the items of that task in the shop.
#pragma once
#include <cstdint>
#include <vector>

#include "game/frame/BroadcastCallBack.h"
#include "game/frame/Singleton.h"
#include "game/progression/TaskInfo.h"
#include "game/refdata/RefEnums.h"

namespace game {

class TaskMgr : public Singleton<TaskMgr> {
 public:
  std::vector<TaskInfo> taskInfoList;

  // One TaskInfo per task record, registers TaskValueChange, then completes
  // the tasks whose stored value already meets their condition.
  void Init();
  void Clear();  // unregisters it

  // Stores value under the type's name, then TaskValueChange [type].
  void TaskValueChange(TaskType type, int32_t value);
  TaskInfo* GetTaskInfo(int32_t taskId);  // the first task with that id; null when absent
  // Whether the task is Complete; "taskinfo is null:<id>" and false when absent.
  bool TaskHasComplete(int32_t taskId);

  // [TaskType]: refreshes the tasks of that type, completing those at their condition.
  void OnTaskValueChange(const Payload& objs);

 private:
  friend class Singleton<TaskMgr>;
  TaskMgr() = default;
};

}  // namespace game
