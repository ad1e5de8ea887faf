// The audio device on a sound card, through SDL_mixer: every voice, music and
// one-shots alike, plays on a mixer channel of its own, so sounds overlap.
#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

class MixerAudioDevice final : public AudioDevice {
 public:
  static constexpr int CHANNELS = 32;  // voices that can sound at once

  // Opens the sound card; null (with a warning line) when it cannot.
  static std::unique_ptr<MixerAudioDevice> Open();
  ~MixerAudioDevice() override;

  bool IsSilent() const override { return false; }
  VoiceId Play(const AudioClip& clip, float volume, bool loop, bool oneShot) override;
  void Stop(VoiceId voice) override;
  void Pause(VoiceId voice) override;
  void Resume(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  bool IsPlaying(VoiceId voice) const override;

 private:
  MixerAudioDevice() = default;
  int ChannelOf(VoiceId voice) const;  // -1 when the voice no longer owns its channel

  std::vector<VoiceId> owners_;  // the voice each channel last started
  std::vector<std::weak_ptr<void>> chunks_;
  VoiceId next_ = 1;
};

}  // namespace engine
