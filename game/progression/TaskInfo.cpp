/*
 * Tracks one task against the store, where progress is kept per TaskType, so tasks of one type
 * share a value while the completion flag is kept per TaskId.
 */
#include "game/progression/TaskInfo.h"

#include "game/frame/LocalSave.h"
#include "game/frame/Send.h"

namespace game {

TaskInfo::TaskInfo(const RefTask& ref) : refTask(ref) { Refresh(); }

void TaskInfo::Refresh() {
  const bool done = LocalSave::GetBool(save_key::ItemKey(save_key::TASK_COMPLETE, refTask.TaskId), false);
  taskState = done ? TaskState::Complete : TaskState::Doing;
  m_curValue = LocalSave::GetInt(refTask.TaskType, 0);
}

void TaskInfo::SetCurValue(int32_t value) {
  m_curValue = value;
  LocalSave::SetInt(refTask.TaskType, value);
  if (taskState != TaskState::Doing || value < refTask.Condition) return;
  // The flag must be written before Refresh, which would otherwise read the task back as Doing.
  LocalSave::SetBool(save_key::ItemKey(save_key::TASK_COMPLETE, refTask.TaskId), true);
  Refresh();
  Send::SendMsg(SendType::TaskComplete, MakePayload(refTask.TaskId));
}

}  // namespace game
