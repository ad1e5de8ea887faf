#include "engine/audio/Audio.h"

#include <cstdlib>
#include <memory>
#include <string_view>

#include "engine/audio/MixerAudioDevice.h"
#include "engine/audio/OpeningAudioDevice.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/log/Log.h"
#include "engine/time/FrameLoop.h"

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

std::unique_ptr<AudioDevice> OpenSoundCard() { return MixerAudioDevice::Open(); }

// Once a frame the opening device looks whether the sound card is open, so
// music asked for while it opened starts then. Unused in the browser.
[[maybe_unused]] void SettleEachFrame() {
  static int hook = 0;
  FrameLoop& loop = FrameLoop::Get();
  if (hook && loop.HasHook(hook)) return;
  hook = loop.AddHook(FrameLoop::Phase::EndOfFrame, [] {
    if (auto* opening = dynamic_cast<OpeningAudioDevice*>(Current().get())) opening->Settle();
  });
}

}  // namespace

void Audio::Init(bool headless) {
  Current().reset();  // the old device closes before a new one opens
#ifdef __EMSCRIPTEN__
  // The page has no threads; its audio context opens at once.
  if (!headless && !DriverIsSilent()) Current() = OpenSoundCard();
#else
  if (!headless && !DriverIsSilent()) {
    Current() = std::make_unique<OpeningAudioDevice>(OpenSoundCard);
    SettleEachFrame();
    return;
  }
#endif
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

SilentAudioDevice* Audio::Silent() {
  AudioDevice* device = &Device();
  if (auto* opening = dynamic_cast<OpeningAudioDevice*>(device)) device = opening->Opened();
  return dynamic_cast<SilentAudioDevice*>(device);
}

}  // namespace engine
