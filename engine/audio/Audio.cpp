#include "engine/audio/Audio.h"

#include <cstdlib>
#include <memory>
#include <string_view>

#include "engine/audio/MixerAudioDevice.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

std::unique_ptr<AudioDevice>& Current() {
  static std::unique_ptr<AudioDevice> device;
  return device;
}

bool DriverIsSilent() {
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  if (!driver) return false;
  std::string_view d = driver;
  return d == "dummy" || d == "disk";
}

}  // namespace

void Audio::Init(bool headless) {
  Current().reset();  // the old device closes before a new one opens
  if (!headless && !DriverIsSilent()) Current() = MixerAudioDevice::Open();
  if (!Current()) {
    Current() = std::make_unique<SilentAudioDevice>();
    Log::Info("Audio: silent device");
  } else {
    Log::Info("Audio: sound card open");
  }
}

void Audio::Shutdown() { Current() = std::make_unique<SilentAudioDevice>(); }

AudioDevice& Audio::Device() {
  if (!Current()) Current() = std::make_unique<SilentAudioDevice>();
  return *Current();
}

SilentAudioDevice* Audio::Silent() { return dynamic_cast<SilentAudioDevice*>(&Device()); }

}  // namespace engine
