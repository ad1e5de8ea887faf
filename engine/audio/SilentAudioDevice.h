// The audio device of headless runs, tests and machines without a sound card:
// plays nothing and records the requests, in order, for tests to read. The
// record keeps the latest MAX_EVENTS requests at least, so a long headless run
// (a soak of a thousand levels) does not grow with every sound it asks for.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

enum class AudioEventType { Play, OneShot, Stop, Pause, Resume, Volume };

struct AudioEvent {
  AudioEventType type;
  VoiceId voice;
  std::string clip;  // the clip's resource path ("Sound/click")
  float volume;      // Play, OneShot, Volume: the volume asked for
  bool loop;         // Play: looping (music)
};

// A voice counts as playing for its clip's length of real (unscaled) time,
// or for ever when it loops, unless stopped or paused.
class SilentAudioDevice final : public AudioDevice {
 public:
  bool IsSilent() const override { return true; }
  VoiceId Play(const AudioClip& clip, float volume, bool loop, bool oneShot) override;
  void Stop(VoiceId voice) override;
  void Pause(VoiceId voice) override;
  void Resume(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  bool IsPlaying(VoiceId voice) const override;

  static constexpr size_t MAX_EVENTS = 4096;
  const std::vector<AudioEvent>& Events() const { return events_; }
  std::vector<AudioEvent> EventsOf(AudioEventType type) const;
  std::vector<std::string> PlayingClips() const;  // paths of the voices playing now, oldest first
  float VolumeOf(VoiceId voice) const;            // its current volume, 0 when unknown
  void ClearEvents() { events_.clear(); }

 private:
  struct Voice {
    std::string clip;
    float length;
    float volume;
    bool loop;
    bool stopped = false;
    bool paused = false;
    double startedAt;  // unscaled time, moved on by the time spent paused
    double pausedAt = 0;
  };
  static bool Sounding(const Voice& v);
  void Record(AudioEventType type, VoiceId voice, const Voice* v);

  std::map<VoiceId, Voice> voices_;
  std::vector<AudioEvent> events_;
  VoiceId next_ = 1;
};

}  // namespace engine
