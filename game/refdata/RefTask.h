// One task, from "refdata/task": the progress value it watches and the value
// at which it is complete.
#pragma once
#include <cstdint>

#include "game/refdata/RecordMap.h"
#include "game/refdata/RefBase.h"

namespace game {

class RefTask : public RefBase {
 public:
  static constexpr const char* TYPE_NAME = "RefTask";

  int32_t TaskId = 0;
  game::TaskType TaskType = game::TaskType::Nothing;
  int32_t Condition = 0;

  static inline RecordMap<int32_t, const RefTask*> cacheMap;

  std::string GetFirstKeyName() const override { return "TaskId"; }
  std::string_view GetRefName() const override { return TYPE_NAME; }
  void LoadByLine(const RefRow& row, int32_t line) override;

  static const RefTask* GetRef(int32_t id);  // null and "error RefTask key:<id>" when absent
};

}  // namespace game
