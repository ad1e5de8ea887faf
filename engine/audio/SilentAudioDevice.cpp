/*
 * Keeps a table of voices and works out from the unscaled clock which of them would still be
 * heard. Play always adds an event through Record; the other requests add one only when the voice
 * is known and not already in the state asked for. A voice that has run out stays in the table
 * until a later Play sweeps it, so VolumeOf can still answer for it.
 */
#include "engine/audio/SilentAudioDevice.h"

#include "engine/audio/AudioClip.h"
#include "engine/time/Time.h"

namespace engine {

bool SilentAudioDevice::Sounding(const Voice& v) {
  if (v.stopped || v.paused) return false;
  return v.loop || Time::UnscaledNow() - v.startedAt < v.length;
}

// Paused voices survive the sweep although Sounding is false for them, because Resume may bring
// them back. A one-shot is stored as not looping whatever loop says.
VoiceId SilentAudioDevice::Play(const AudioClip& clip, float volume, bool loop, bool oneShot) {
  // Finished voices are forgotten so that long runs do not pile them up.
  std::erase_if(voices_, [](const auto& entry) { return !Sounding(entry.second) && !entry.second.paused; });
  VoiceId id = next_++;
  Voice& v = voices_[id] = Voice{clip.Path(), clip.Length(), volume, loop && !oneShot, false, false,
                                 Time::UnscaledNow()};
  Record(oneShot ? AudioEventType::OneShot : AudioEventType::Play, id, &v);
  return id;
}

void SilentAudioDevice::Stop(VoiceId voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end() || it->second.stopped) return;
  it->second.stopped = true;
  Record(AudioEventType::Stop, voice, &it->second);
}

void SilentAudioDevice::Pause(VoiceId voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end() || it->second.stopped || it->second.paused) return;
  it->second.paused = true;
  it->second.pausedAt = Time::UnscaledNow();
  Record(AudioEventType::Pause, voice, &it->second);
}

void SilentAudioDevice::Resume(VoiceId voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end() || !it->second.paused) return;
  it->second.paused = false;
  // Shifting the start keeps the time already played. A 2 s clip started at 10, paused at 11 and
  // resumed at 15 gets 10 + 4 = 14, so it sounds until 16.
  it->second.startedAt += Time::UnscaledNow() - it->second.pausedAt;
  Record(AudioEventType::Resume, voice, &it->second);
}

void SilentAudioDevice::SetVolume(VoiceId voice, float volume) {
  auto it = voices_.find(voice);
  if (it == voices_.end() || it->second.volume == volume) return;
  it->second.volume = volume;
  Record(AudioEventType::Volume, voice, &it->second);
}

bool SilentAudioDevice::IsPlaying(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it != voices_.end() && Sounding(it->second);
}

std::vector<AudioEvent> SilentAudioDevice::EventsOf(AudioEventType type) const {
  std::vector<AudioEvent> out;
  for (const AudioEvent& e : events_)
    if (e.type == type) out.push_back(e);
  return out;
}

std::vector<std::string> SilentAudioDevice::PlayingClips() const {
  std::vector<std::string> out;
  // Ids only rise and the map walks them in key order, which gives oldest first.
  for (const auto& [id, v] : voices_)
    if (Sounding(v)) out.push_back(v.clip);
  return out;
}

float SilentAudioDevice::VolumeOf(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? 0.0f : it->second.volume;
}

// v must not be null. At 8192 events the oldest 4096 go and the new one makes 4097.
void SilentAudioDevice::Record(AudioEventType type, VoiceId voice, const Voice* v) {
  // Full: the older half goes at once, so the record stays between MAX_EVENTS
  // and twice that without moving it at every request.
  if (events_.size() >= 2 * MAX_EVENTS) events_.erase(events_.begin(), events_.end() - MAX_EVENTS);
  events_.push_back({type, voice, v->clip, v->volume, v->loop});
}

}  // namespace engine
