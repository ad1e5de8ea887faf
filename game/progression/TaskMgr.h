// The small task system that task-locked shop items refer to. The game does
// not start it, so its list stays empty unless Init is called.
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

  void Init();   // one TaskInfo per task record, then registers TaskValueChange
  void Clear();  // unregisters it

  // Stores value under the type's name, then TaskValueChange [type].
  void TaskValueChange(TaskType type, int32_t value);
  TaskInfo* GetTaskInfo(int32_t taskId);  // the first task with that id; null when absent
  // Whether the task is Complete; "taskinfo is null:<id>" and false when absent.
  bool TaskHasComplete(int32_t taskId);

  void OnTaskValueChange(const Payload& objs);  // [TaskType]: refreshes the tasks of that type

 private:
  friend class Singleton<TaskMgr>;
  TaskMgr() = default;
};

}  // namespace game
