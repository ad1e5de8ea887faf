#include "engine/platform/Haptics.h"

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/log/Log.h"

namespace engine {
namespace {

class HapticDevice {
 public:
  virtual ~HapticDevice() = default;
  virtual bool IsReal() const = 0;
  virtual void Rumble(float strength, unsigned milliseconds) = 0;
};

class NullHaptics final : public HapticDevice {
 public:
  bool IsReal() const override { return false; }
  void Rumble(float, unsigned) override {}
};

// A force-feedback device (a phone's vibrator appears as one).
class SdlHaptic final : public HapticDevice {
 public:
  explicit SdlHaptic(SDL_Haptic* haptic) : haptic_(haptic) {}
  ~SdlHaptic() override { SDL_HapticClose(haptic_); }
  bool IsReal() const override { return true; }
  void Rumble(float strength, unsigned milliseconds) override { SDL_HapticRumblePlay(haptic_, strength, milliseconds); }

 private:
  SDL_Haptic* haptic_;
};

class SdlController final : public HapticDevice {
 public:
  explicit SdlController(SDL_GameController* controller) : controller_(controller) {}
  ~SdlController() override { SDL_GameControllerClose(controller_); }
  bool IsReal() const override { return true; }
  void Rumble(float strength, unsigned milliseconds) override {
    auto level = static_cast<Uint16>(strength * 0xFFFF);
    SDL_GameControllerRumble(controller_, level, level, milliseconds);
  }

 private:
  SDL_GameController* controller_;
};

struct State {
  std::unique_ptr<HapticDevice> device = std::make_unique<NullHaptics>();
  int impacts = 0;
  bool subsystems = false;
};

State& S() {
  static State state;
  return state;
}

std::unique_ptr<HapticDevice> OpenHaptic() {
  for (int i = 0; i < SDL_NumHaptics(); ++i) {
    SDL_Haptic* h = SDL_HapticOpen(i);
    if (h && SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0)
      return std::make_unique<SdlHaptic>(h);
    if (h) SDL_HapticClose(h);
  }
  return nullptr;
}

std::unique_ptr<HapticDevice> OpenController() {
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    SDL_GameController* c = SDL_GameControllerOpen(i);
    if (c && SDL_GameControllerHasRumble(c) == SDL_TRUE) return std::make_unique<SdlController>(c);
    if (c) SDL_GameControllerClose(c);
  }
  return nullptr;
}

}  // namespace

void Haptics::Init(bool headless) {
  Shutdown();
  if (headless) return;
  if (SDL_InitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER) != 0) {
    Log::Warning(std::string("Haptics: no haptic subsystem (") + SDL_GetError() + ")");
    return;
  }
  S().subsystems = true;
  std::unique_ptr<HapticDevice> device = OpenHaptic();
  if (!device) device = OpenController();
  if (device) {
    S().device = std::move(device);
    Log::Info("Haptics: rumble device open");
  }
}

void Haptics::Shutdown() {
  State& s = S();
  s.device = std::make_unique<NullHaptics>();
  if (s.subsystems) SDL_QuitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER);
  s.subsystems = false;
}

bool Haptics::HasDevice() { return S().device->IsReal(); }

void Haptics::LightImpact() {
  ++S().impacts;
  S().device->Rumble(LIGHT_STRENGTH, LIGHT_MILLISECONDS);
}

int Haptics::ImpactCount() { return S().impacts; }

}  // namespace engine
