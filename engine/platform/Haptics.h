// A light haptic impact, for a touch of feedback on a hit or a step: rumbled through an
// SDL haptic device or game controller when one exists, and counted always.
#pragma once

namespace engine {

// The device is chosen once by Init; before Init (tests, tools) and on
// machines without one, impacts go to a null device and are only counted.
class Haptics {
 public:
  static constexpr float LIGHT_STRENGTH = 0.3f;  // of full rumble
  static constexpr unsigned LIGHT_MILLISECONDS = 20;

  // Headless runs always take the null device.
  static void Init(bool headless);
  static void Shutdown();        // closes the device; the null device takes over
  static bool HasDevice();       // a real device rumbles
  static void LightImpact();
  static int ImpactCount();      // every LightImpact since start-up, device or not
};

}  // namespace engine
