/*
 * Fills a task record from its row and finds tasks by id.
 */
#include "game/refdata/RefTask.h"

namespace game {

void RefTask::LoadByLine(const RefRow& row, int32_t lineNumber) {
  RefBase::LoadByLine(row, lineNumber);
  TaskId = GetInt("TaskId");
  // An empty cell gives TaskType::Nothing.
  TaskType = GetEnum<game::TaskType>("TaskType");
  Condition = GetInt("Condition");
}

const RefTask* RefTask::GetRef(int32_t id) { return FindRef<RefTask>(id); }

}  // namespace game
