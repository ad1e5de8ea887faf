// Plays a clip on its object: the looping music source and the one-shot sound
// source are both this component, each with its own volume.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Component.h"
#include "engine/template/ComponentRegistry.h"

namespace engine {

// Sounds go through Audio::Device(). Volume and mute changes reach the playing
// sounds at the next frame (or at once through SetVolume/SetMute). Disabling
// the source stops everything it plays.
class AudioSource : public Component {
 public:
  COMPONENT_TYPE();

  std::string clip;         // resource path of the clip ("Sound/bgm"), loaded on first Play
  bool loop = false;        // the clip repeats until stopped (music)
  float volume = 1;         // 0..1
  bool mute = false;
  bool playOnAwake = true;  // plays `clip` when the object becomes active (if it names one)

  void SetClip(std::shared_ptr<AudioClip> c);  // also sets `clip` to its path
  std::shared_ptr<AudioClip> Clip();           // null when there is none or it cannot be loaded

  void Play();      // the clip from its start, replacing what Play started before
  void Stop();      // the clip and every one-shot of this source
  void Pause();     // the clip and the one-shots, to be resumed by UnPause
  void UnPause();
  bool IsPlaying() const;  // the clip started by Play is sounding (one-shots do not count)
  // Fires c once at volume × volumeScale on top of whatever plays: one-shots
  // overlap each other and the clip.
  void PlayOneShot(const std::shared_ptr<AudioClip>& c, float volumeScale = 1);
  void SetVolume(float v);
  void SetMute(bool m);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  float Effective(float scale) const { return mute ? 0.0f : volume * scale; }
  void ApplyVolume();

  std::shared_ptr<AudioClip> clip_;
  std::string loadedPath_;
  VoiceId voice_ = 0;
  struct Shot {
    VoiceId voice;
    float scale;
  };
  std::vector<Shot> shots_;
  float appliedVolume_ = 1;
  bool appliedMute_ = false;
};

}  // namespace engine
