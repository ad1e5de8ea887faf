#include "engine/audio/Audio.h"

#include <cstdlib>
#include <future>
#include <memory>
#include <string_view>

#include "engine/audio/MixerAudioDevice.h"
#include "engine/audio/OpeningAudioDevice.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/log/Log.h"
#include "engine/time/FrameLoop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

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
// music asked for while it opened starts then.
void SettleEachFrame() {
  static int hook = 0;
  FrameLoop& loop = FrameLoop::Get();
  if (hook && loop.HasHook(hook)) return;
  hook = loop.AddHook(FrameLoop::Phase::EndOfFrame, [] {
    if (auto* opening = dynamic_cast<OpeningAudioDevice*>(Current().get())) opening->Settle();
  });
}

#ifdef __EMSCRIPTEN__
// The sound card a page opens on the player's first touch: its audio context
// made then starts at once, and making it (a tenth of a second on a slow
// phone) does not hold the start-up up.
std::unique_ptr<std::promise<std::unique_ptr<AudioDevice>>>& Touch() {
  static std::unique_ptr<std::promise<std::unique_ptr<AudioDevice>>> touch;
  return touch;
}

// No touch will open it any more: the waiting device gives up (as silent).
void ForgetTouch() {
  if (auto touch = std::move(Touch())) touch->set_value(nullptr);
}

bool PageWasTouched() { return EM_ASM_INT({ return Module.runnerTouched ? 1 : 0; }) != 0; }
#endif

}  // namespace

void Audio::PlayerTouched() {
#ifdef __EMSCRIPTEN__
  if (!Touch()) return;
  auto touch = std::move(Touch());
  touch->set_value(OpenSoundCard());
#endif
}

void Audio::Init(bool headless) {
#ifdef __EMSCRIPTEN__
  ForgetTouch();
#endif
  Current().reset();  // the old device closes before a new one opens
#ifdef __EMSCRIPTEN__
  if (!headless && !DriverIsSilent()) {
    Touch() = std::make_unique<std::promise<std::unique_ptr<AudioDevice>>>();
    Current() = std::make_unique<OpeningAudioDevice>(Touch()->get_future());
    SettleEachFrame();
    if (PageWasTouched()) PlayerTouched();  // a touch on the page's loading screen
    return;
  }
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

void Audio::Shutdown() {
#ifdef __EMSCRIPTEN__
  ForgetTouch();
#endif
  Current() = std::make_unique<SilentAudioDevice>();
}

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

#ifdef __EMSCRIPTEN__
// app/web/pre.js calls it from the player's first touch.
extern "C" EMSCRIPTEN_KEEPALIVE void runner_page_touched() { engine::Audio::PlayerTouched(); }
#endif
