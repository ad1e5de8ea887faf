#include "game/settings/SettingsMgr.h"

#include <string>

#include "engine/platform/Haptics.h"
#include "engine/time/Time.h"
#include "game/frame/LocalSave.h"
#include "game/frame/Send.h"
#include "game/frame/SoundMgr.h"

namespace game {

REGISTER_COMPONENT(SettingsMgr);

bool SettingsMgr::OpenMusic() const { return LocalSave::GetBool(MUSIC_KEY, save_key::DEFAULT_OPEN_MUSIC); }
void SettingsMgr::SetOpenMusic(bool value) { LocalSave::SetBool(MUSIC_KEY, value); }
bool SettingsMgr::OpenVirate() const { return LocalSave::GetBool(VIRATE_KEY, save_key::DEFAULT_OPEN_VIRATE); }
void SettingsMgr::SetOpenVirate(bool value) { LocalSave::SetBool(VIRATE_KEY, value); }

void SettingsMgr::Init() { InitMsg(); }
void SettingsMgr::Clear() { ClearMsg(); }

void SettingsMgr::InitMsg() {
  Send::RegisterMsg(SendType::RestartGame, BroadcastCallBack(this, &SettingsMgr::OnReStartGame));
  Send::RegisterMsg(SendType::StartContinuousHaptic, BroadcastCallBack(this, &SettingsMgr::OnStartContinuousHaptic));
  Send::RegisterMsg(SendType::StopContinuousHaptic, BroadcastCallBack(this, &SettingsMgr::OnStopContinuousHaptic));
}

void SettingsMgr::ClearMsg() {
  Send::UnregisterMsg(SendType::RestartGame, BroadcastCallBack(this, &SettingsMgr::OnReStartGame));
  Send::UnregisterMsg(SendType::StartContinuousHaptic, BroadcastCallBack(this, &SettingsMgr::OnStartContinuousHaptic));
  Send::UnregisterMsg(SendType::StopContinuousHaptic, BroadcastCallBack(this, &SettingsMgr::OnStopContinuousHaptic));
}

void SettingsMgr::Update() {
  if (curContinueTime < continueTime) curContinueTime += engine::Time::DeltaTime();
}

void SettingsMgr::PlayVibrate() {
  if (OpenVirate()) engine::Haptics::LightImpact();
}

void SettingsMgr::Vibration() {
  if (!OpenVirate() || curContinueTime < continueTime) return;
  curContinueTime = 0;
  PlayVibrate();
}

void SettingsMgr::StopVibration() {}

void SettingsMgr::PlaySound(SoundType type, bool isBGMusic) {
  if (type == SoundType::None || !OpenMusic()) return;
  const std::string name = SoundTypeName(type);
  if (isBGMusic)
    SoundMgr::Instance()->PlayMusic(name);
  else
    SoundMgr::Instance()->PlaySound(name);
}

void SettingsMgr::OnReStartGame(const Payload&) { curContinueTime = continueTime; }

void SettingsMgr::OnStartContinuousHaptic(const Payload&) {
  if (OpenVirate()) Vibration();
}

void SettingsMgr::OnStopContinuousHaptic(const Payload&) {}

}  // namespace game
