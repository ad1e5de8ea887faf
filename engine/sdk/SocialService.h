// The social and attribution service the publisher's bundle starts with the
// game. On the desktop it is only initialised and logged.
#pragma once
#include <string_view>

namespace engine::sdk {

class SocialService {
 public:
  virtual ~SocialService() = default;
  virtual void Initialize(std::string_view appId) = 0;  // the id is never logged
  virtual bool IsInitialized() const = 0;
};

class NullSocialService final : public SocialService {
 public:
  void Initialize(std::string_view) override {}
  bool IsInitialized() const override { return false; }
};

// Logs "Social: attribution service initialised" once.
class LoggingSocialService final : public SocialService {
 public:
  void Initialize(std::string_view appId) override;
  bool IsInitialized() const override { return initialized_; }

 private:
  bool initialized_ = false;
};

}  // namespace engine::sdk
