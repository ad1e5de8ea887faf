#include "engine/sdk/MainThreadQueue.h"

#include <utility>

namespace engine::sdk {

void MainThreadQueue::Post(Task task) {
  if (!task) return;
  std::lock_guard lock(mutex_);
  tasks_.push_back(std::move(task));
}

int MainThreadQueue::Drain() {
  // Most frames nothing waits: no batch is made then (a deque allocates when made).
  {
    std::lock_guard lock(mutex_);
    if (tasks_.empty()) return 0;
  }
  std::deque<Task> batch;
  {
    std::lock_guard lock(mutex_);
    batch.swap(tasks_);
  }
  // Run outside the lock: a task may post again, or ask how much is pending.
  for (Task& task : batch) task();
  return static_cast<int>(batch.size());
}

size_t MainThreadQueue::Pending() const {
  std::lock_guard lock(mutex_);
  return tasks_.size();
}

}  // namespace engine::sdk
