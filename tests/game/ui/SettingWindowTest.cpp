// The settings screen on its real template: each toggle flips its setting in
// the store at once, takes effect at once (no new sounds and the music muted,
// or no impacts), shows the stored state when opened again after a restart,
// and the gear on the main screen opens it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Haptics.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/frame/LocalSave.h"
#include "game/settings/SettingsMgr.h"
#include "game/ui/UIRootTwoD.h"
#include "game/ui/WindowMgr.h"
#include "game/ui/screens/SettingButton.h"
#include "game/ui/screens/SettingWindow.h"
#include "tests/support/WindowSceneFixture.h"

namespace game {
namespace {

class SettingWindowTest : public test::WindowSceneFixture {
 protected:
  static SettingWindow* Open() {
    WindowMgr::Instance().OpenWindow<SettingWindow>();
    Frames(4);
    return SettingWindow::Instance();
  }
  static void Close() {
    WindowMgr::Instance().CloseWindow<SettingWindow>();
    Frames(4);
  }
  static void Frames(int count) {
    for (int i = 0; i < count; ++i) engine::FrameLoop::Get().Tick(0.25f);
  }
  static bool IsOpen() {
    const auto& open = WindowMgr::Instance().openList;
    return std::find(open.begin(), open.end(), "SettingWindow") != open.end();
  }
  static bool Shown(const engine::ui::Image* on) { return on->GetGameObject()->ActiveSelf(); }

  // What a pick-up would make heard and felt now: one-shot sounds asked of the device, impacts.
  static int SoundsPlayed() {
    engine::SilentAudioDevice* device = engine::Audio::Silent();
    // Earlier events are dropped first, so the result counts this one request: 1 with the setting
    // on, 0 with it off.
    device->ClearEvents();
    SettingsMgr::Instance()->PlaySound(SoundType::Gold, false);
    return static_cast<int>(device->EventsOf(engine::AudioEventType::OneShot).size());
  }
  static int ImpactsMade() {
    // The counter keeps a running total, so the difference is what this call added.
    const int before = engine::Haptics::ImpactCount();
    SettingsMgr::Instance()->PlayVibrate();
    return engine::Haptics::ImpactCount() - before;
  }
};

TEST_F(SettingWindowTest, EachToggleFlipsItsStoredSettingAndItsEffectAtOnce) {
  // Pointers to members, not to the controls themselves, let the same rows be used again on the
  // window fetched after the restart.
  struct Case {
    const char* key;
    engine::ui::Button* SettingWindow::*button;
    engine::ui::Image* SettingWindow::*on;
    int (*effect)();
  };
  const Case cases[] = {
      {"OpenMusic", &SettingWindow::btnMusic, &SettingWindow::imgMusicOn, &SoundsPlayed},
      {"OpenVirate", &SettingWindow::btnVirate, &SettingWindow::imgVirateOn, &ImpactsMade},
  };
  SettingWindow* win = Open();
  ASSERT_NE(win, nullptr);
  for (const Case& c : cases) {
    ASSERT_NE(win->*c.button, nullptr) << c.key;
    EXPECT_TRUE(Shown(win->*c.on)) << c.key << " is on by default";
    EXPECT_EQ(c.effect(), 1) << c.key;
    (win->*c.button)->Click();
    // The fallback is the opposite of the expected value, so a key that was never written fails
    // the check; the second loop does the same with false.
    EXPECT_FALSE(LocalSave::GetBool(c.key, true)) << c.key;
    EXPECT_FALSE(Shown(win->*c.on)) << c.key;
    EXPECT_EQ(c.effect(), 0) << c.key;
  }
  // Restart comes before the reopening, so the pictures checked next have to follow what was
  // stored and not what the first window remembered.
  Restart();
  Close();
  win = Open();
  for (const Case& c : cases) {
    EXPECT_FALSE(Shown(win->*c.on)) << c.key << " stays off after a restart";
    (win->*c.button)->Click();
    EXPECT_TRUE(LocalSave::GetBool(c.key, false)) << c.key;
    EXPECT_TRUE(Shown(win->*c.on)) << c.key;
    EXPECT_EQ(c.effect(), 1) << c.key;
  }
}

// The music the screen asked for, as the silent device heard it: each Play of a looping clip and each Stop.
std::vector<std::string> MusicEvents() {
  std::vector<std::string> out;
  for (const auto& e : engine::Audio::Silent()->Events()) {
    if (e.type == engine::AudioEventType::Play && e.loop) out.push_back("play " + e.clip);
    if (e.type == engine::AudioEventType::Stop) out.push_back("stop");
  }
  return out;
}

TEST_F(SettingWindowTest, MusicOffStopsTheMusicAndOnPlaysTheScreensTrackAgain) {
  SettingWindow* win = Open();
  ASSERT_NE(win, nullptr);
  engine::Audio::Silent()->ClearEvents();
  SettingsMgr::Instance()->PlaySound(SoundType::MusicMain, true);
  SettingsMgr::Instance()->PlaySound(SoundType::MusicMain, true);  // the main screen again: the loop goes on
  win->btnMusic->Click();
  SettingsMgr::Instance()->PlaySound(SoundType::MusicBattle, true);  // a run while off: silent, remembered
  win->btnMusic->Click();
  EXPECT_EQ(MusicEvents(), (std::vector<std::string>{"play Sound/MusicMain", "stop", "play Sound/MusicBattle"}));
}

TEST_F(SettingWindowTest, MusicSwitchedOffStaysSilentAfterARestart) {
  SettingWindow* win = Open();
  ASSERT_NE(win, nullptr);
  win->btnMusic->Click();
  Close();
  Restart();
  engine::Audio::Silent()->ClearEvents();
  SettingsMgr::Instance()->PlaySound(SoundType::MusicMain, true);  // the main screen opens after the restart
  EXPECT_TRUE(MusicEvents().empty());
  win = Open();
  EXPECT_FALSE(Shown(win->imgMusicOn));
  win->btnMusic->Click();
  EXPECT_EQ(MusicEvents(), (std::vector<std::string>{"play Sound/MusicMain"}));
}

TEST_F(SettingWindowTest, TheGearOpensTheScreenAndItsCloseButtonClosesIt) {
  // The gear is built by hand from its two components, so the test covers the way from its click
  // to the window without needing the main screen.
  engine::GameObject* gear = engine::GameObject::Create("btnSetting");
  engine::ui::Button* button = gear->AddComponent<engine::ui::Button>();
  gear->AddComponent<SettingButton>();
  button->Click();
  Frames(4);
  ASSERT_TRUE(IsOpen());
  SettingWindow::Instance()->btnClose->Click();
  Frames(4);
  EXPECT_FALSE(IsOpen());
}

}  // namespace
}  // namespace game
