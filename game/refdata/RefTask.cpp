#include "game/refdata/RefTask.h"

#include "engine/log/Log.h"

namespace game {

void RefTask::LoadByLine(const RefRow& row, int32_t lineNumber) {
  RefBase::LoadByLine(row, lineNumber);
  TaskId = GetInt("TaskId");
  TaskType = GetEnum<game::TaskType>("TaskType");
  Condition = GetInt("Condition");
}

const RefTask* RefTask::GetRef(int32_t id) {
  if (const RefTask* const* found = cacheMap.Find(id)) return *found;
  engine::Log::Error("error RefTask key:" + std::to_string(id));
  return nullptr;
}

}  // namespace game
