/*
 * Keeps a runtime entry per task record and brings it up to date when a progress value changes.
 * TaskValueChange writes the value and broadcasts its type; OnTaskValueChange receives that
 * message and refreshes the matching entries from the store. It therefore reacts only between Init
 * and Clear.
 */
#include "game/progression/TaskMgr.h"

#include "engine/log/Log.h"
#include "game/frame/LocalSave.h"
#include "game/frame/MsgListeners.h"
#include "game/frame/Send.h"

namespace game {

namespace {
// What this listens to on the bus.
constexpr MsgListener<TaskMgr> LISTENERS[] = {
    {SendType::TaskValueChange, &TaskMgr::OnTaskValueChange},
};
}  // namespace

void TaskMgr::Init() {
  // Emptied first so that a repeated Init does not list tasks twice; pointers from GetTaskInfo do
  // not survive this.
  taskInfoList.clear();
  for (const auto& [id, ref] : RefTask::cacheMap) taskInfoList.emplace_back(*ref);
  RegisterMsgs<TaskMgr>(this, LISTENERS);
}

void TaskMgr::Clear() {
  UnregisterMsgs<TaskMgr>(this, LISTENERS);
}

void TaskMgr::TaskValueChange(TaskType type, int32_t value) {
  // Stored before the message goes out, because the payload carries only the type and Refresh
  // reads the value back from the store.
  LocalSave::SetInt(type, value);
  Send::SendMsg(SendType::TaskValueChange, MakePayload(type));
}

TaskInfo* TaskMgr::GetTaskInfo(int32_t taskId) {
  for (TaskInfo& info : taskInfoList)
    if (info.refTask.TaskId == taskId) return &info;
  return nullptr;
}

bool TaskMgr::TaskHasComplete(int32_t taskId) {
  const TaskInfo* info = GetTaskInfo(taskId);
  if (!info) {
    engine::Log::Error("taskinfo is null:" + std::to_string(taskId));
    return false;
  }
  return info->taskState == TaskState::Complete;
}

void TaskMgr::OnTaskValueChange(const Payload& objs) {
  auto type = PayloadAt<TaskType>(objs, 0);
  if (!type) return;
  for (TaskInfo& info : taskInfoList)
    if (info.refTask.TaskType == *type) info.Refresh();
}

}  // namespace game
