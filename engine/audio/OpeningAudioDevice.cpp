/*
 * Stands in for a device that is still being opened, so that callers get usable voice ids at once.
 * Until opening_ is ready, loops collect in held_ under ids of this class's own. Settle polls the
 * future without blocking, takes the device and starts the held loops on it, noting each new id in
 * moved_. From then on calls go to device_, with Real translating the early ids.
 */
#include "engine/audio/OpeningAudioDevice.h"

#include <chrono>

#include "engine/audio/SilentAudioDevice.h"
#include "engine/log/Log.h"

namespace engine {

OpeningAudioDevice::OpeningAudioDevice(Opener open) : opening_(std::async(std::launch::async, std::move(open))) {}

OpeningAudioDevice::OpeningAudioDevice(std::future<std::unique_ptr<AudioDevice>> opening)
    : opening_(std::move(opening)) {}

OpeningAudioDevice::~OpeningAudioDevice() {
  // Once Settle has called get() the future is no longer valid, and waiting on it would be
  // undefined.
  if (opening_.valid()) opening_.wait();  // the worker may still be using SDL
}

bool OpeningAudioDevice::Settle() {
  // Must come first: get() below empties opening_, so it can be polled only until a device is in
  // place.
  if (device_) return true;
  if (opening_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
  device_ = opening_.get();
  if (device_) {
    Log::Info("Audio: sound card open");
  } else {
    device_ = std::make_unique<SilentAudioDevice>();
    Log::Info("Audio: silent device");
  }
  StartHeld();
  return true;
}

void OpeningAudioDevice::StartHeld() {
  for (const auto& [id, h] : held_) {
    VoiceId real = device_->Play(*h.clip, h.volume, true, false);
    if (real && h.paused) device_->Pause(real);
    // A loop the device refuses gets no entry, so Real answers 0 for it and later calls on its id
    // do nothing.
    if (real) moved_[id] = real;
  }
  held_.clear();
}

VoiceId OpeningAudioDevice::Real(VoiceId voice) const {
  if (!IsHeld(voice)) return voice;
  auto it = moved_.find(voice);
  return it == moved_.end() ? 0 : it->second;
}

bool OpeningAudioDevice::IsSilent() const { return device_ ? device_->IsSilent() : false; }

VoiceId OpeningAudioDevice::Play(const AudioClip& clip, float volume, bool loop, bool oneShot) {
  if (Settle()) return device_->Play(clip, volume, loop, oneShot);
  if (!loop || oneShot) return 0;
  VoiceId id = nextHeld_++;
  held_[id] = {&clip, volume};
  return id;
}

void OpeningAudioDevice::Stop(VoiceId voice) {
  if (!Settle()) {
    held_.erase(voice);
    return;
  }
  if (VoiceId real = Real(voice)) device_->Stop(real);
  moved_.erase(voice);
}

void OpeningAudioDevice::Pause(VoiceId voice) {
  if (Settle()) {
    if (VoiceId real = Real(voice)) device_->Pause(real);
  } else if (auto it = held_.find(voice); it != held_.end()) {
    it->second.paused = true;
  }
}

void OpeningAudioDevice::Resume(VoiceId voice) {
  if (Settle()) {
    if (VoiceId real = Real(voice)) device_->Resume(real);
  } else if (auto it = held_.find(voice); it != held_.end()) {
    it->second.paused = false;
  }
}

void OpeningAudioDevice::SetVolume(VoiceId voice, float volume) {
  if (Settle()) {
    if (VoiceId real = Real(voice)) device_->SetVolume(real, volume);
  } else if (auto it = held_.find(voice); it != held_.end()) {
    it->second.volume = volume;
  }
}

// Being const, it does not settle; until another call does, a held loop counts as playing unless
// paused.
bool OpeningAudioDevice::IsPlaying(VoiceId voice) const {
  if (device_) {
    VoiceId real = Real(voice);
    return real && device_->IsPlaying(real);
  }
  auto it = held_.find(voice);
  return it != held_.end() && !it->second.paused;
}

}  // namespace engine
