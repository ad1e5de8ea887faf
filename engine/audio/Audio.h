// The game's one audio device, chosen once at start-up: the SDL_mixer device
// when a sound card opens, else the silent device that records what was asked.
// The sound card opens on a worker thread while the first frames are drawn;
// in a browser, on the player's first touch (a page may not start sound
// before one).
#pragma once
#include "engine/audio/AudioDevice.h"

namespace engine {

class SilentAudioDevice;

class Audio {
 public:
  // Call once at start-up. Headless runs, SDL_AUDIODRIVER "dummy" (or "disk")
  // and a sound card that will not open all give the silent device (the last
  // once the opening has failed). Calling again replaces the device; voices of
  // the old one are gone.
  static void Init(bool headless);
  // In a browser: the player has touched the page, so the sound card may open
  // now (from the touch's own handler). Does nothing elsewhere or once open.
  static void PlayerTouched();
  static void Shutdown();  // closes the sound card; the silent device takes over

  // The device in use; the silent device until Init picks another, so tests
  // and tools need no Init.
  static AudioDevice& Device();
  // The device in use when it is the silent one (tests read its records), else
  // null; also null while a sound card is still opening.
  static SilentAudioDevice* Silent();
};

}  // namespace engine
