/*
 * Plays short rumbles on one device chosen at Init: the first haptic device that supports rumble,
 * else the first game controller that does. Both sit behind HapticDevice, and a null device stands
 * in while none is open, so LightImpact needs no check. One shared State holds the device, the
 * impact count and the SDL table whose subsystems Shutdown must quit.
 */
#include "engine/platform/Haptics.h"

#include <memory>
#include <string>

#include "engine/log/Log.h"
#include "engine/platform/Sdl.h"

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
  SdlHaptic(const SdlApi& sdl, SDL_Haptic* haptic) : sdl_(sdl), haptic_(haptic) {}
  ~SdlHaptic() override { sdl_.HapticClose(haptic_); }
  bool IsReal() const override { return true; }
  void Rumble(float strength, unsigned milliseconds) override { sdl_.HapticRumblePlay(haptic_, strength, milliseconds); }

 private:
  const SdlApi& sdl_;
  SDL_Haptic* haptic_;
};

class SdlController final : public HapticDevice {
 public:
  SdlController(const SdlApi& sdl, SDL_GameController* controller) : sdl_(sdl), controller_(controller) {}
  ~SdlController() override { sdl_.GameControllerClose(controller_); }
  bool IsReal() const override { return true; }
  void Rumble(float strength, unsigned milliseconds) override {
    // Maps 0..1 to the 16-bit motor range, cutting the fraction: 0.5 gives 32767. Strength must
    // not exceed 1, as the result would not fit Uint16.
    auto level = static_cast<Uint16>(strength * 0xFFFF);
    sdl_.GameControllerRumble(controller_, level, level, milliseconds);
  }

 private:
  const SdlApi& sdl_;
  SDL_GameController* controller_;
};

struct State {
  std::unique_ptr<HapticDevice> device = std::make_unique<NullHaptics>();
  int impacts = 0;
  const SdlApi* subsystems = nullptr;  // the SDL that started them
};

State& S() {
  static State state;
  return state;
}

// A handle that fails a check is closed before the next index is tried; the accepted one belongs
// to SdlHaptic, which closes it. Null if none qualifies.
std::unique_ptr<HapticDevice> OpenHaptic(const SdlApi& sdl) {
  for (int i = 0; i < sdl.NumHaptics(); ++i) {
    SDL_Haptic* h = sdl.HapticOpen(i);
    if (h && sdl.HapticRumbleSupported(h) == SDL_TRUE && sdl.HapticRumbleInit(h) == 0)
      return std::make_unique<SdlHaptic>(sdl, h);
    if (h) sdl.HapticClose(h);
  }
  return nullptr;
}

std::unique_ptr<HapticDevice> OpenController(const SdlApi& sdl) {
  for (int i = 0; i < sdl.NumJoysticks(); ++i) {
    if (!sdl.IsGameController(i)) continue;
    SDL_GameController* c = sdl.GameControllerOpen(i);
    if (c && sdl.GameControllerHasRumble(c) == SDL_TRUE) return std::make_unique<SdlController>(sdl, c);
    if (c) sdl.GameControllerClose(c);
  }
  return nullptr;
}

}  // namespace

void Haptics::Init(bool headless) {
  // Makes a repeated Init start clean, and leaves the null device in place for each early return
  // below.
  Shutdown();
  if (headless) return;
  const SdlApi* sdl = Sdl::Api();
  if (!sdl) return;
  if (sdl->InitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER) != 0) {
    Log::Warning(std::string("Haptics: no haptic subsystem (") + sdl->GetError() + ")");
    return;
  }
  // Stored before the search, so Shutdown balances InitSubSystem even when no device is found.
  S().subsystems = sdl;
  std::unique_ptr<HapticDevice> device = OpenHaptic(*sdl);
  if (!device) device = OpenController(*sdl);
  if (device) {
    S().device = std::move(device);
    Log::Info("Haptics: rumble device open");
  }
}

void Haptics::Shutdown() {
  State& s = S();
  // Replacing the device closes its handle, which has to happen before the subsystem behind it
  // quits.
  s.device = std::make_unique<NullHaptics>();
  if (s.subsystems) s.subsystems->QuitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER);
  s.subsystems = nullptr;
}

bool Haptics::HasDevice() { return S().device->IsReal(); }

void Haptics::LightImpact() {
  // Counts calls, not rumbles felt: it rises with the null device too, and Init does not reset it.
  ++S().impacts;
  S().device->Rumble(LIGHT_STRENGTH, LIGHT_MILLISECONDS);
}

int Haptics::ImpactCount() { return S().impacts; }

}  // namespace engine
