/*
 * Plays one main clip and any number of overlapping one-shots through the current audio device,
 * remembering the voice ids it gets back. The public fields can be changed directly; Update
 * compares volume and mute with the values last applied and passes a difference on to the sounding
 * voices.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/Audio.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

namespace engine {

REGISTER_COMPONENT(AudioSource, Field("clip", &AudioSource::clip), Field("loop", &AudioSource::loop),
                   Field("volume", &AudioSource::volume), Field("mute", &AudioSource::mute),
                   Field("playOnAwake", &AudioSource::playOnAwake));

void AudioSource::SetClip(std::shared_ptr<AudioClip> c) {
  // loadedPath_ is set to match, so Clip() returns this very object instead of loading the path
  // again.
  clip_ = std::move(c);
  clip = clip_ ? clip_->Path() : std::string();
  loadedPath_ = clip;
}

std::shared_ptr<AudioClip> AudioSource::Clip() {
  if (loadedPath_ != clip) {
    // Noted before loading, so a path that fails warns once and is not tried again until clip
    // changes.
    loadedPath_ = clip;
    clip_ = clip.empty() ? nullptr : Resources::Load<AudioClip>(clip);
    if (!clip_ && !clip.empty()) Log::Warning("AudioSource " + Name() + ": no clip " + clip);
  }
  return clip_;
}

void AudioSource::Play() {
  AudioDevice& device = Audio::Device();
  device.Stop(voice_);
  // Stays 0 when there is no clip or the device cannot play it, which IsPlaying reads as not
  // playing.
  voice_ = 0;
  if (std::shared_ptr<AudioClip> c = Clip()) voice_ = device.Play(*c, Effective(1), loop, false);
  appliedVolume_ = volume;
  appliedMute_ = mute;
}

void AudioSource::Stop() {
  AudioDevice& device = Audio::Device();
  device.Stop(voice_);
  voice_ = 0;
  for (const Shot& s : shots_) device.Stop(s.voice);
  shots_.clear();
}

void AudioSource::Pause() {
  AudioDevice& device = Audio::Device();
  device.Pause(voice_);
  for (const Shot& s : shots_) device.Pause(s.voice);
}

void AudioSource::UnPause() {
  AudioDevice& device = Audio::Device();
  device.Resume(voice_);
  for (const Shot& s : shots_) device.Resume(s.voice);
}

bool AudioSource::IsPlaying() const { return voice_ != 0 && Audio::Device().IsPlaying(voice_); }

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& c, float volumeScale) {
  if (!c) {
    Log::Warning("AudioSource " + Name() + ": PlayOneShot without a clip");
    return;
  }
  AudioDevice& device = Audio::Device();
  // Voices no longer sounding are dropped here, which keeps the list from growing with each shot
  // fired.
  std::erase_if(shots_, [&](const Shot& s) { return !device.IsPlaying(s.voice); });
  // The scale is kept with the voice so that ApplyVolume can work out its loudness afresh: volume
  // 0.5 with scale 0.5 gives 0.25.
  if (VoiceId v = device.Play(*c, Effective(volumeScale), false, true)) shots_.push_back({v, volumeScale});
}

void AudioSource::SetVolume(float v) {
  volume = v;
  ApplyVolume();
}

void AudioSource::SetMute(bool m) {
  mute = m;
  ApplyVolume();
}

void AudioSource::OnEnable() {
  if (playOnAwake && !clip.empty()) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Update() {
  if (volume != appliedVolume_ || mute != appliedMute_) ApplyVolume();
}

void AudioSource::ApplyVolume() {
  AudioDevice& device = Audio::Device();
  if (voice_) device.SetVolume(voice_, Effective(1));
  for (const Shot& s : shots_) device.SetVolume(s.voice, Effective(s.scale));
  appliedVolume_ = volume;
  appliedMute_ = mute;
}

}  // namespace engine
