// Resumable routines on C++20 coroutines. A routine is a function returning
// Routine that co_awaits the waits below:
//
//   Routine Blink(Ref<GameObject> go) {
//     co_await WaitForSeconds(0.05f);
//     co_await NextFrame();
//   }
//
// Prefer free or member coroutine functions taking arguments by value: a
// lambda's captures die with the lambda while the routine's frame lives on.
#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Component;

// Identifies a started routine; stays valid (and reports not running) after it ends.
struct RoutineHandle {
  uint64_t id = 0;
  bool IsRunning() const;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

struct RoutineWait {
  enum class Kind { None, Frame, Seconds, RealSeconds, Until, Routine };
  Kind kind = Kind::None;
  double until = 0;                 // Seconds / RealSeconds: the clock value to wake at
  std::function<bool()> condition;  // Until
  uint64_t routine = 0;             // Routine: wait for that one to end
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    std::coroutine_handle<> parent;  // the routine awaiting this one as a nested call
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  ~Routine();

  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }
  explicit operator bool() const { return static_cast<bool>(handle_); }

  // co_await another Routine runs it as a nested call: the caller resumes when it ends.
  bool await_ready() const noexcept { return !handle_; }
  void await_suspend(std::coroutine_handle<promise_type> caller);
  void await_resume() const noexcept {}

 private:
  Handle handle_;
};

// Waits, each used as `co_await X`.
struct WaitBase {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) { h.promise().wait = std::move(wait); }
  void await_resume() const noexcept {}
};
WaitBase NextFrame();                                  // resume on the next frame
WaitBase WaitForSeconds(float seconds);                // scaled game time
WaitBase WaitForSecondsRealtime(float seconds);        // unscaled time
WaitBase WaitUntil(std::function<bool()> condition);   // checked once per frame
WaitBase WaitFor(RoutineHandle started);               // until a started routine ends

// The scheduler. Routines are resumed once per frame by the frame loop.
class Routines {
 public:
  // Starts routine for owner (may be null: owned by nobody); runs it up to its first wait.
  static RoutineHandle Start(Component* owner, Routine routine, std::string name = {});
  static void Stop(RoutineHandle handle);
  static void Stop(Component* owner, std::string_view name);
  static void StopAll(Component* owner);
  static bool IsRunning(RoutineHandle handle);
  static int Count();
  static void Tick();   // resumes every routine whose wait is over
  static void Clear();  // stops everything (tests, shutdown)
};

}  // namespace engine
