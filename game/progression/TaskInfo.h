// One task's runtime state: its record, whether it is done and the progress
// value it watches (stored under the name of its TaskType).
#pragma once
#include <cstdint>

#include "game/progression/TaskState.h"
#include "game/refdata/RefTask.h"

namespace game {

class TaskInfo {
 public:
  RefTask refTask;
  TaskState taskState = TaskState::Doing;

  explicit TaskInfo(const RefTask& ref);  // keeps a copy of the record, then Refresh

  // Complete when the "TaskComplete"+TaskId flag is set, else Doing; then
  // CurValue from the store.
  void Refresh();
  int32_t CurValue() const { return m_curValue; }
  // Stores the value; while Doing, a value at or above Condition completes
  // the task once: flag, Refresh, TaskComplete [TaskId].
  void SetCurValue(int32_t value);

 private:
  int32_t m_curValue = 0;
};

}  // namespace game
