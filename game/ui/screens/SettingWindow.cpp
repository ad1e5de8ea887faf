/*
 * Shows the stored music and vibration settings as two toggles and flips them on a tap. Each
 * handler writes the new value to SettingsMgr first and then calls Refresh, which reads it back to
 * set the "on" pills; the window keeps no copy of either setting.
 */
#include "game/ui/screens/SettingWindow.h"

#include "game/frame/SoundMgr.h"
#include "game/frame/Util.h"
#include "game/settings/SettingsMgr.h"

namespace game {

REGISTER_COMPONENT(SettingWindow);

namespace {

// Passed whether the setting goes on or off; the second argument of the volume calls carries the
// difference.
constexpr float MUSIC_VOLUME = 1.0f;

// The "on" pill covers the "off" pill beneath it while the setting is on.
void ShowToggle(engine::ui::Image* on, bool isOn) {
  if (on) on->GetGameObject()->SetActive(isOn);
}

}  // namespace

void SettingWindow::InitCtrl() {
  btnMusic = Util::GetChildControl<engine::ui::Button>(this, "Root/Panel/MusicRow/btnMusic");
  imgMusicOn = Util::GetChildControl<engine::ui::Image>(this, "Root/Panel/MusicRow/btnMusic/imgOn");
  btnVirate = Util::GetChildControl<engine::ui::Button>(this, "Root/Panel/VirateRow/btnVirate");
  imgVirateOn = Util::GetChildControl<engine::ui::Image>(this, "Root/Panel/VirateRow/btnVirate/imgOn");
  btnClose = Util::GetChildControl<engine::ui::Button>(this, "Root/Panel/btnClose");
}

void SettingWindow::OnOpen() { Refresh(); }

void SettingWindow::InitMsg() {
  Refresh();  // before the open animation, so the toggles never show a stale state
  Util::AddListener(btnMusic, this, "OnBtnMusicClick", [this] { OnBtnMusicClick(); });
  Util::AddListener(btnVirate, this, "OnBtnVirateClick", [this] { OnBtnVirateClick(); });
  Util::AddListener(btnClose, this, "OnBtnCloseClick", [this] { OnBtnCloseClick(); });
}

void SettingWindow::ClearMsg() {
  Util::RemoveListener(btnMusic, this, "OnBtnMusicClick");
  Util::RemoveListener(btnVirate, this, "OnBtnVirateClick");
  Util::RemoveListener(btnClose, this, "OnBtnCloseClick");
}

void SettingWindow::OnBtnMusicClick() {
  SettingsMgr* settings = SettingsMgr::Instance();
  // The value after the tap, worked out before storing, so the store and both volume calls below
  // agree.
  const bool open = !settings->OpenMusic();
  settings->SetOpenMusic(open);
  // New sounds are gated by the stored setting; what already plays is silenced here.
  SoundMgr::Instance()->SetMusicVol(MUSIC_VOLUME, !open);
  // The one toggle covers sound effects as well as music, so both get the same flag.
  SoundMgr::Instance()->SetSoundVo(MUSIC_VOLUME, !open);
  Refresh();
}

void SettingWindow::OnBtnVirateClick() {
  SettingsMgr* settings = SettingsMgr::Instance();
  settings->SetOpenVirate(!settings->OpenVirate());
  Refresh();
}

void SettingWindow::OnBtnCloseClick() { WindowMgr::Instance().CloseWindow<SettingWindow>(); }

// Reads the store rather than flipping the pills, so they follow the settings even if those were
// changed elsewhere before the screen opened.
void SettingWindow::Refresh() {
  const SettingsMgr* settings = SettingsMgr::Instance();
  ShowToggle(imgMusicOn, settings->OpenMusic());
  ShowToggle(imgVirateOn, settings->OpenVirate());
}

}  // namespace game
