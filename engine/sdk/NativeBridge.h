// Calls into the phone's own native layer: a static method, without
// arguments, on a class of that layer (such as the store's rating dialogue).
// The desktop has no such layer; its stand-in logs what was asked.
#pragma once
#include <string>
#include <string_view>

namespace engine::sdk {

class NativeBridge {
 public:
  virtual ~NativeBridge() = default;
  virtual void CallStatic(std::string_view className, std::string_view method) = 0;
};

class NullNativeBridge final : public NativeBridge {
 public:
  void CallStatic(std::string_view, std::string_view) override {}
};

// Logs "Native: <class>.<method>()" for every call and remembers the last one.
class LoggingNativeBridge final : public NativeBridge {
 public:
  void CallStatic(std::string_view className, std::string_view method) override;
  int CallCount() const { return callCount_; }
  const std::string& LastCall() const { return lastCall_; }  // "<class>.<method>", empty before the first

 private:
  int callCount_ = 0;
  std::string lastCall_;
};

}  // namespace engine::sdk
