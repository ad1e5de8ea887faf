/*
 * Ties a click on the Button beside it to opening SettingWindow, for as long as the component is
 * enabled.
 */
#include "game/ui/screens/SettingButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/frame/Util.h"
#include "game/ui/WindowMgr.h"
#include "game/ui/screens/SettingWindow.h"

namespace game {

REGISTER_COMPONENT(SettingButton);

namespace {
// One constant for adding and removing, so the two names cannot drift apart.
constexpr const char* CLICK = "OnClick";
}

void SettingButton::OnEnable() {
  Util::AddListener(GetGameObject()->GetComponent<engine::ui::Button>(), this, CLICK, [this] { OnClick(); });
}

void SettingButton::OnDisable() {
  Util::RemoveListener(GetGameObject()->GetComponent<engine::ui::Button>(), this, CLICK);
}

void SettingButton::OnClick() { WindowMgr::Instance().OpenWindow<SettingWindow>(); }

}  // namespace game
