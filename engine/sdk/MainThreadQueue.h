// Hands work from any thread to the main thread: platform SDKs call back from
// threads of their own, and the game touches its state only on the main thread.
#pragma once
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace engine::sdk {

class MainThreadQueue {
 public:
  using Task = std::function<void()>;

  // The thread that drains this queue: the one that made it.
  MainThreadQueue() : mainThread_(std::this_thread::get_id()) {}

  void Post(Task task);  // any thread; the task runs at the next Drain, in posting order
  // Main thread: runs the tasks posted before the call, in order; tasks they
  // post wait for the next drain, so one drain never runs without end.
  int Drain();
  size_t Pending() const;
  std::thread::id MainThread() const { return mainThread_; }

 private:
  mutable std::mutex mutex_;
  std::deque<Task> tasks_;
  std::thread::id mainThread_;
};

}  // namespace engine::sdk
