/*
 * Ties a click on the Button beside this component to opening the settings window, listening only
 * while the component is enabled.
 */
#include "game/ui/screens/SettingButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/ui/WindowMgr.h"
#include "game/ui/screens/SettingWindow.h"

namespace game {

REGISTER_COMPONENT(SettingButton);

namespace {
// Shared by OnEnable and OnDisable, so the removal names exactly the listener that was added.
constexpr const char* CLICK = "OnClick";
}

void SettingButton::OnEnable() {
  if (auto* button = GetGameObject()->GetComponent<engine::ui::Button>())
    button->onClick.AddListener(this, CLICK, [this] { OnClick(); });
}

void SettingButton::OnDisable() {
  if (auto* button = GetGameObject()->GetComponent<engine::ui::Button>()) button->onClick.RemoveListener(this, CLICK);
}

void SettingButton::OnClick() { WindowMgr::Instance().OpenWindow<SettingWindow>(); }

}  // namespace game
