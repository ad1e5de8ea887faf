// Whether a task is still running or done.
#pragma once
#include <cstdint>

namespace game {

enum class TaskState : int32_t { Doing = 0, Complete = 1 };

}  // namespace game
