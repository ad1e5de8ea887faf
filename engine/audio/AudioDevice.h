// The sound output the audio sources play through: the SDL_mixer device when
// there is a sound card, the silent device (which records every request) otherwise.
#pragma once
#include <cstdint>

namespace engine {

class AudioClip;

using VoiceId = uint64_t;  // one playing sound; 0 is none

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual bool IsSilent() const = 0;
  // Starts clip at volume (0..1), looping forever when loop is set. oneShot marks
  // the fire-and-forget sounds that overlap others. 0 when it cannot play.
  virtual VoiceId Play(const AudioClip& clip, float volume, bool loop, bool oneShot) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void Pause(VoiceId voice) = 0;
  virtual void Resume(VoiceId voice) = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  virtual bool IsPlaying(VoiceId voice) const = 0;  // a paused or finished voice is not
};

}  // namespace engine
