// The stored music and vibration switches, the light impact of a pick-up and
// the throttle on the level end's stream of continuous-haptic requests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/platform/Haptics.h"
#include "engine/ui/Button.h"
#include "game/frame/LocalSave.h"
#include "game/frame/Send.h"
#include "game/frame/Util.h"
#include "game/settings/SettingsMgr.h"
#include "tests/support/LocalSaveFixture.h"
#include "tests/support/SceneFixture.h"

namespace game {
namespace {

// Runs the settings manager against a fresh save and scene. The manager is a shared instance, so
// each test pairs Init with Clear to keep one test's state out of the next.
class SettingsMgrTest : public test::LocalSaveFixture {
 protected:
  void SetUp() override {
    // The save comes first because the settings are read from it, and the scene is reset before
    // Init so that the reset cannot undo what Init sets up. TearDown goes through the same steps
    // backwards.
    test::LocalSaveFixture::SetUp();
    engine::test::ResetScene();
    settings = SettingsMgr::Instance();
    settings->Init();
  }
  void TearDown() override {
    settings->Clear();
    engine::test::ResetScene();
    test::LocalSaveFixture::TearDown();
  }
  static void Frames(int count, float dt) {
    for (int i = 0; i < count; ++i) engine::FrameLoop::Get().Tick(dt);
  }
  // Impacts made while body runs.
  template <class F>
  static int ImpactsDuring(F&& body) {
    // The counter is a running total that is not reset here, so only the difference belongs to the
    // body.
    const int before = engine::Haptics::ImpactCount();
    body();
    return engine::Haptics::ImpactCount() - before;
  }
  SettingsMgr* settings = nullptr;
};

TEST_F(SettingsMgrTest, BothSettingsCountAsOnUntilStoredOtherwise) {
  EXPECT_TRUE(settings->OpenMusic());
  EXPECT_TRUE(settings->OpenVirate());
  // Written straight to the save, past the manager, to show that its getters follow the stored
  // value.
  LocalSave::SetBool("OpenVirate", false);
  LocalSave::SetBool("OpenMusic", false);
  EXPECT_FALSE(settings->OpenVirate());  // read afresh, never cached
  EXPECT_FALSE(settings->OpenMusic());
  settings->SetOpenVirate(true);
  // The fallback is false, so true can only come from the stored value.
  EXPECT_TRUE(LocalSave::GetBool("OpenVirate", false));
}

TEST_F(SettingsMgrTest, VibrationOffSilencesPickUpsAndTheContinuousStream) {
  struct Case {
    bool stored;
    int pickUp;
    int stream;
  };
  for (const Case& c : {Case{true, 1, 1}, Case{false, 0, 0}}) {
    LocalSave::SetBool("OpenVirate", c.stored);
    // Repeated for each case, since a request shortly after the previous one would be held back
    // whatever the setting says.
    Frames(1, 0.25f);  // the throttle is open
    // The pick-up does not use up the throttle: with vibration on, the stream request sent right
    // after it still gives its own impact.
    EXPECT_EQ(ImpactsDuring([&] { settings->PlayVibrate(); }), c.pickUp) << "vibration " << c.stored;
    EXPECT_EQ(ImpactsDuring([] { Send::SendMsg(SendType::StartContinuousHaptic); }), c.stream)
        << "vibration " << c.stored;
  }
}

TEST_F(SettingsMgrTest, AStreamOfRequestsGivesAtMostOneImpactPerFifthOfASecond) {
  struct Case {
    float gap;  // seconds between two requests, after the throttle has opened
    int impacts;
  };
  for (const Case& c : {Case{0.1f, 1}, Case{0.25f, 2}}) {
    Send::SendMsg(SendType::RestartGame);  // the next request may fire at once
    const int impacts = ImpactsDuring([&] {
      Send::SendMsg(SendType::StartContinuousHaptic);
      // Turns the gap into whole frames, with 0.5 added so that float error cannot lose one: 0.1
      // gives 2 frames and 0.25 gives 5. The second request is then held back after 0.1 seconds
      // and let through after 0.25.
      Frames(static_cast<int>(c.gap / 0.05f + 0.5f), 0.05f);
      Send::SendMsg(SendType::StartContinuousHaptic);
    });
    EXPECT_EQ(impacts, c.impacts) << "gap " << c.gap;
  }
}

TEST_F(SettingsMgrTest, TheFirstRequestAfterStartUpWaitsForTheThrottle) {
  // Unlike after a restart message, the throttle starts closed after Init. Four frames of 0.05
  // seconds make up the 0.2 it needs to open.
  EXPECT_EQ(ImpactsDuring([] { Send::SendMsg(SendType::StartContinuousHaptic); }), 0);
  Frames(4, 0.05f);
  EXPECT_EQ(ImpactsDuring([] { Send::SendMsg(SendType::StartContinuousHaptic); }), 1);
  EXPECT_EQ(ImpactsDuring([] { Send::SendMsg(SendType::StopContinuousHaptic); }), 0);
}

TEST_F(SettingsMgrTest, SoundsPlayByNameOnlyWithMusicOnAndNeverForNone) {
  engine::SilentAudioDevice* device = engine::Audio::Silent();
  ASSERT_NE(device, nullptr);
  Frames(1, 0.01f);  // the sound manager makes its sources
  // Drops what start-up itself produced, so that only the four calls below are judged.
  device->ClearEvents();
  settings->PlaySound(SoundType::None, false);
  settings->PlaySound(SoundType::Gold, false);
  settings->PlaySound(SoundType::Win, true);
  LocalSave::SetBool("OpenMusic", false);
  settings->PlaySound(SoundType::Click, false);
  std::vector<std::string> clips;
  // Keeps both ways of starting a clip, because the calls differ in their last argument and only
  // the clip names matter here.
  for (const auto& e : device->Events())
    if (e.type == engine::AudioEventType::OneShot || e.type == engine::AudioEventType::Play) clips.push_back(e.clip);
  EXPECT_EQ(clips, (std::vector<std::string>{"Sound/Gold", "Sound/Win"}));
}

// Every button a screen wires through the one listener form taps with the click
// sound (under the same setting) and shrinks while pressed.
TEST_F(SettingsMgrTest, EveryWiredButtonClicksUnderTheSoundSettingAndShrinksWhilePressed) {
  engine::SilentAudioDevice* device = engine::Audio::Silent();
  ASSERT_NE(device, nullptr);
  Frames(1, 0.01f);
  auto* button = engine::GameObject::Create("btnAny")->AddComponent<engine::ui::Button>();
  int taps = 0;
  Util::AddListener(button, this, "OnTap", [&taps] { ++taps; });
  EXPECT_FLOAT_EQ(button->pressedScale, Util::TAP_SCALE);
  const auto clicks = [device] {
    int n = 0;
    for (const auto& e : device->Events()) n += e.type == engine::AudioEventType::OneShot && e.clip == "Sound/Click";
    return n;
  };
  device->ClearEvents();
  button->Click();
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(clicks(), 1);
  Frames(1, 0.2f);  // past the repeat guard
  LocalSave::SetBool("OpenMusic", false);
  button->Click();
  EXPECT_EQ(taps, 2);
  EXPECT_EQ(clicks(), 1);  // silent, and the tap still acts
}

}  // namespace
}  // namespace game
