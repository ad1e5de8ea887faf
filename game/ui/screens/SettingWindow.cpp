#include "game/ui/screens/SettingWindow.h"

#include "game/frame/SoundMgr.h"
#include "game/frame/ToolMgr.h"
#include "game/frame/Util.h"
#include "game/settings/SettingsMgr.h"

namespace game {

REGISTER_COMPONENT(SettingWindow);

namespace {

constexpr const char* ON_TEXT = "ON";
constexpr const char* OFF_TEXT = "OFF";
constexpr const char* ON_COLOUR = "FFFFFF";
constexpr const char* OFF_COLOUR = "8A8296";
constexpr float MUSIC_VOLUME = 1.0f;

// A toggle shows its knob at the right and "ON" when set.
void ShowToggle(engine::ui::Image* on, engine::ui::Text* state, bool isOn) {
  if (on) on->GetGameObject()->SetActive(isOn);
  if (state) {
    state->SetText(isOn ? ON_TEXT : OFF_TEXT);
    Util::SetRGB(state, ToolMgr::HexToColor(isOn ? ON_COLOUR : OFF_COLOUR));
  }
}

}  // namespace

void SettingWindow::InitCtrl() {
  btnMusic = Util::GetChildControl<engine::ui::Button>(this, "Root/Panel/MusicRow/btnMusic");
  imgMusicOn = Util::GetChildControl<engine::ui::Image>(this, "Root/Panel/MusicRow/btnMusic/imgOn");
  txtMusic = Util::GetChildControl<engine::ui::Text>(this, "Root/Panel/MusicRow/btnMusic/txtState");
  btnVirate = Util::GetChildControl<engine::ui::Button>(this, "Root/Panel/VirateRow/btnVirate");
  imgVirateOn = Util::GetChildControl<engine::ui::Image>(this, "Root/Panel/VirateRow/btnVirate/imgOn");
  txtVirate = Util::GetChildControl<engine::ui::Text>(this, "Root/Panel/VirateRow/btnVirate/txtState");
  btnClose = Util::GetChildControl<engine::ui::Button>(this, "Root/Panel/btnClose");
}

void SettingWindow::OnOpen() { Refresh(); }

void SettingWindow::InitMsg() {
  Refresh();  // before the open animation, so the toggles never show a stale state
  if (btnMusic) btnMusic->onClick.AddListener(this, "OnBtnMusicClick", [this] { OnBtnMusicClick(); });
  if (btnVirate) btnVirate->onClick.AddListener(this, "OnBtnVirateClick", [this] { OnBtnVirateClick(); });
  if (btnClose) btnClose->onClick.AddListener(this, "OnBtnCloseClick", [this] { OnBtnCloseClick(); });
}

void SettingWindow::ClearMsg() {
  if (btnMusic) btnMusic->onClick.RemoveListener(this, "OnBtnMusicClick");
  if (btnVirate) btnVirate->onClick.RemoveListener(this, "OnBtnVirateClick");
  if (btnClose) btnClose->onClick.RemoveListener(this, "OnBtnCloseClick");
}

void SettingWindow::OnBtnMusicClick() {
  SettingsMgr* settings = SettingsMgr::Instance();
  const bool open = !settings->OpenMusic();
  settings->SetOpenMusic(open);
  // New sounds are gated by the stored setting; what already plays is silenced here.
  SoundMgr::Instance()->SetMusicVol(MUSIC_VOLUME, !open);
  SoundMgr::Instance()->SetSoundVo(MUSIC_VOLUME, !open);
  Refresh();
}

void SettingWindow::OnBtnVirateClick() {
  SettingsMgr* settings = SettingsMgr::Instance();
  settings->SetOpenVirate(!settings->OpenVirate());
  Refresh();
}

void SettingWindow::OnBtnCloseClick() { WindowMgr::Instance().CloseWindow<SettingWindow>(); }

void SettingWindow::Refresh() {
  const SettingsMgr* settings = SettingsMgr::Instance();
  ShowToggle(imgMusicOn, txtMusic, settings->OpenMusic());
  ShowToggle(imgVirateOn, txtVirate, settings->OpenVirate());
}

}  // namespace game
