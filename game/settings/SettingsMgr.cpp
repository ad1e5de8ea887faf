/*
 * Applies the player's sound and vibration settings to requests that arrive as direct calls or as
 * messages. Each request reads its setting from LocalSave, so a change counts from the next
 * request on. Continuous haptics are a series of single impacts, spaced by a counter that Update
 * advances and Vibration resets.
 */
#include "game/settings/SettingsMgr.h"

#include <string>

#include "engine/platform/Haptics.h"
#include "engine/time/Time.h"
#include "game/frame/LocalSave.h"
#include "game/frame/MsgListeners.h"
#include "game/frame/Send.h"
#include "game/frame/SoundMgr.h"

namespace game {

REGISTER_COMPONENT(SettingsMgr);

namespace {
// InitMsg and ClearMsg share this table, so what is registered is also what is removed.
constexpr MsgListener<SettingsMgr> LISTENERS[] = {
    {SendType::RestartGame, &SettingsMgr::OnReStartGame},
    {SendType::StartContinuousHaptic, &SettingsMgr::OnStartContinuousHaptic},
    {SendType::StopContinuousHaptic, &SettingsMgr::OnStopContinuousHaptic},
};
}  // namespace

bool SettingsMgr::OpenMusic() const { return LocalSave::GetBool(MUSIC_KEY, save_key::DEFAULT_OPEN_MUSIC); }
// PlaySound plays nothing while the setting is off, so wantedMusic is what tells which track to
// start here.
void SettingsMgr::SetOpenMusic(bool value) {
  LocalSave::SetBool(MUSIC_KEY, value);
  if (!value)
    SoundMgr::Instance()->StopMusic();
  else if (wantedMusic != SoundType::None)
    SoundMgr::Instance()->PlayMusic(SoundTypeName(wantedMusic));
}
bool SettingsMgr::OpenVirate() const { return LocalSave::GetBool(VIRATE_KEY, save_key::DEFAULT_OPEN_VIRATE); }
void SettingsMgr::SetOpenVirate(bool value) { LocalSave::SetBool(VIRATE_KEY, value); }

void SettingsMgr::Init() { InitMsg(); }
void SettingsMgr::Clear() { ClearMsg(); }

void SettingsMgr::InitMsg() {
  RegisterMsgs<SettingsMgr>(this, LISTENERS);
}

void SettingsMgr::ClearMsg() {
  UnregisterMsgs<SettingsMgr>(this, LISTENERS);
}

void SettingsMgr::Update() {
  // Counting stops once the spacing is reached, at most one frame past it: with 0.06 s frames, 0.2
  // is passed at 0.24.
  if (curContinueTime < continueTime) curContinueTime += engine::Time::DeltaTime();
}

void SettingsMgr::PlayVibrate() {
  if (OpenVirate()) engine::Haptics::LightImpact();
}

void SettingsMgr::Vibration() {
  // The cool-down first: a climb asks every frame, and the setting is a store read.
  if (curContinueTime < continueTime || !OpenVirate()) return;
  curContinueTime = 0;
  PlayVibrate();
}

void SettingsMgr::StopVibration() {}

void SettingsMgr::PlaySound(SoundType type, bool isBGMusic) {
  // Stored before the setting is checked, so music requested while off is not lost. None leaves
  // the earlier request in place.
  if (isBGMusic && type != SoundType::None) wantedMusic = type;
  if (type == SoundType::None || !OpenMusic()) return;
  const std::string name = SoundTypeName(type);
  if (isBGMusic)
    SoundMgr::Instance()->PlayMusic(name);
  else
    SoundMgr::Instance()->PlaySound(name);
}

// Fills the counter, so the first impact after a restart need not wait out the spacing.
void SettingsMgr::OnReStartGame(const Payload&) { curContinueTime = continueTime; }

void SettingsMgr::OnStartContinuousHaptic(const Payload&) { Vibration(); }

// Nothing to stop: each start message gives at most one impact, so the stream ends when the
// messages do.
void SettingsMgr::OnStopContinuousHaptic(const Payload&) {}

}  // namespace game
