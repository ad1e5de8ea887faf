// The settings screen, opened from the main screen's gear: a music toggle and a
// vibration toggle. Each tap stores the setting at once and takes effect at once.
#pragma once
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ui/BaseWindowWrapper.h"

namespace game {

class SettingWindow : public BaseWindowWrapper<SettingWindow> {
 public:
  COMPONENT_TYPE();

  engine::ui::Button* btnMusic = nullptr;    // "Root/Panel/MusicRow/btnMusic"
  engine::ui::Image* imgMusicOn = nullptr;   // "Root/Panel/MusicRow/btnMusic/imgOn": the "on" pill, shown while on
  engine::ui::Button* btnVirate = nullptr;   // "Root/Panel/VirateRow/btnVirate"
  engine::ui::Image* imgVirateOn = nullptr;  // "Root/Panel/VirateRow/btnVirate/imgOn"
  engine::ui::Button* btnClose = nullptr;    // "Root/Panel/btnClose"

  void InitCtrl() override;
  void OnOpen() override;  // shows the stored settings
  void InitMsg() override;
  void ClearMsg() override;
  void OnClose() override { BaseWindow::OnClose(); }

  void OnBtnMusicClick();   // flips the music setting; off also silences what plays now
  void OnBtnVirateClick();  // flips the vibration setting
  void OnBtnCloseClick();

  void Refresh();  // both toggles as stored
};

}  // namespace game
