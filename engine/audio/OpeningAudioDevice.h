// The audio device while the sound card opens on a worker thread: opening one
// can take a tenth of a second (longer when there is none and every driver is
// tried), which the first frames should not wait for. Until the card is open,
// looping voices (music) are held and start on it once it is; one-shots asked
// for in the meantime are dropped, as a click on a busy card would be. The
// voice ids given out before then stay valid afterwards.
#pragma once
#include <functional>
#include <future>
#include <map>
#include <memory>

#include "engine/audio/AudioDevice.h"

namespace engine {

class OpeningAudioDevice final : public AudioDevice {
 public:
  // open runs on a worker thread; a null device from it means no sound card,
  // and the silent device takes over.
  using Opener = std::function<std::unique_ptr<AudioDevice>()>;
  explicit OpeningAudioDevice(Opener open);
  // Opens when opening becomes ready, wherever that is made (a page opens its
  // sound card on the player's first touch).
  explicit OpeningAudioDevice(std::future<std::unique_ptr<AudioDevice>> opening);
  ~OpeningAudioDevice() override;  // waits for the opening to end

  // Takes the device over when the opening has ended; true from then on.
  // Every call below settles first, and the frame loop settles once a frame
  // so held music starts without waiting for the next sound.
  bool Settle();
  // The opened device (the silent one when none opened); null while opening.
  AudioDevice* Opened() const { return device_.get(); }

  bool IsSilent() const override;
  VoiceId Play(const AudioClip& clip, float volume, bool loop, bool oneShot) override;
  void Stop(VoiceId voice) override;
  void Pause(VoiceId voice) override;
  void Resume(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  bool IsPlaying(VoiceId voice) const override;

 private:
  // A loop asked for before the card was open. The clip is its caller's, who
  // keeps it while its voice plays (an audio source holds its clip).
  struct Held {
    const AudioClip* clip;
    float volume;
    bool paused = false;
  };
  // Held voices' ids have the top bit set, so they never meet the device's own.
  static constexpr VoiceId kHeldBit = VoiceId{1} << 63;
  static bool IsHeld(VoiceId voice) { return (voice & kHeldBit) != 0; }
  VoiceId Real(VoiceId voice) const;  // the opened device's id for voice, 0 for none
  void StartHeld();

  std::future<std::unique_ptr<AudioDevice>> opening_;
  std::unique_ptr<AudioDevice> device_;
  std::map<VoiceId, Held> held_;      // while opening
  std::map<VoiceId, VoiceId> moved_;  // held voice -> its voice on the opened device
  VoiceId nextHeld_ = kHeldBit | 1;
};

}  // namespace engine
