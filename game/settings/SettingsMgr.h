// The music and vibration settings, and the one place that makes the phone
// vibrate: a light impact per pick-up touch, and a throttled stream of
// impacts while the level end asks for continuous haptics.
#pragma once
#include <string_view>

#include "engine/template/ComponentRegistry.h"
#include "engine/time/Routine.h"
#include "game/frame/BroadcastCallBack.h"
#include "game/frame/SingletonMonoBehavior.h"
#include "game/frame/SoundType.h"

namespace game {

class SettingsMgr : public SingletonMonoBehavior<SettingsMgr> {
 public:
  COMPONENT_TYPE();

  static constexpr std::string_view MUSIC_KEY = "OpenMusic";
  static constexpr std::string_view VIRATE_KEY = "OpenVirate";

  // Haptic parameters kept for a platform that renders continuous haptics;
  // no operation reads them.
  float intensity = 1;
  float sharpness = 1;
  float duration = 20;
  float curTime = 0;
  float curContinueTime = 0;  // seconds since the last throttled impact, counted up to continueTime
  float continueTime = 0.2f;  // minimum spacing of throttled impacts
  float ContinuousDuration = 0.25f;
  bool _continuousPlaying = false;
  engine::RoutineHandle coVibrate;
  SoundType wantedMusic = SoundType::None;  // the music the shown screen asked for, played while music is on

  // Read from and written to the store on every use (default on). Switching
  // music off stops the music; switching it on plays wantedMusic again.
  bool OpenMusic() const;
  void SetOpenMusic(bool value);
  bool OpenVirate() const;
  void SetOpenVirate(bool value);

  void Init();   // InitMsg
  void Clear();  // ClearMsg
  void InitMsg();
  void ClearMsg();
  void Update() override;  // counts curContinueTime up to continueTime

  void PlayVibrate();   // one light impact while vibration is on
  void Vibration();     // a light impact at most every continueTime seconds
  void StopVibration(); // nothing: no continuous haptic is ever playing
  // A one-shot, or with isBGMusic the looping music (which keeps playing when
  // the same track is asked for again); nothing while music is off, but the
  // music asked for is remembered for when it is switched on.
  void PlaySound(SoundType type, bool isBGMusic);

  void OnReStartGame(const Payload& objs);
  void OnStartContinuousHaptic(const Payload& objs);
  void OnStopContinuousHaptic(const Payload& objs);
};

}  // namespace game
