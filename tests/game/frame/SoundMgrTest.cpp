// Music and one-shot sounds on the silent device, and the guard that drops a
// repeat of the same sound within 0.1 s.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "game/frame/SoundMgr.h"
#include "tests/support/TempAssets.h"

namespace game {
namespace {

// A mono 16-bit WAV of the given number of silent samples at 22050 Hz.
std::vector<char> Wav(uint32_t samples) {
  std::vector<char> out;
  auto put = [&out](uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  auto tag = [&out](const char* t) { out.insert(out.end(), t, t + 4); };
  uint32_t data = samples * 2;
  tag("RIFF"), put(36 + data, 4), tag("WAVE");
  tag("fmt "), put(16, 4), put(1, 2), put(1, 2), put(22050, 4), put(44100, 4), put(2, 2), put(16, 2);
  tag("data"), put(data, 4);
  out.insert(out.end(), data, 0);
  return out;
}

class SoundMgrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"Gold", "Click", "Win"}) {
      auto bytes = Wav(name == std::string("Win") ? 44100 : 2205);
      assets.Write("Sound/" + std::string(name) + ".wav", std::string_view(bytes.data(), bytes.size()));
    }
    sound = SoundMgr::Instance();
    Frame(0.01f);  // Start makes the sources
    device = engine::Audio::Silent();
    ASSERT_NE(device, nullptr);
    device->ClearEvents();
  }
  void TearDown() override { engine::World::Get().Clear(); }
  static void Frame(float dt) { engine::FrameLoop::Get().Tick(dt); }
  std::vector<std::string> OneShots() const {
    std::vector<std::string> clips;
    for (const auto& e : device->EventsOf(engine::AudioEventType::OneShot)) clips.push_back(e.clip);
    return clips;
  }
  ::test::TempAssets assets;  // the resources root while the case runs
  SoundMgr* sound = nullptr;
  engine::SilentAudioDevice* device = nullptr;
};

TEST_F(SoundMgrTest, TheSourcesAreChildrenOfTheSoundObject) {
  ASSERT_TRUE(sound->bgSource && sound->soundSource);
  EXPECT_EQ(sound->bgSource->GetGameObject()->Name(), "musicBg");
  EXPECT_EQ(sound->soundSource->GetGameObject()->Name(), "soundGo");
  EXPECT_EQ(sound->bgSource->GetTransform()->Parent(), sound->GetTransform());
  EXPECT_TRUE(sound->bgSource->loop);
  EXPECT_FALSE(sound->soundSource->loop);
}

TEST_F(SoundMgrTest, ARepeatOfTheSameSoundWithinTheGuardIsDropped) {
  struct Step {
    float advance;  // game seconds before the request
    const char* name;
  } steps[] = {
      {0.0f, "Gold"},   // plays
      {0.05f, "Gold"},  // 0.05 after: dropped
      {0.0f, "Click"},  // another name at the same moment: plays
      {0.05f, "Gold"},  // 0.1 after the accepted one: plays
      {0.1f, "Gold"},   // 0.1 after that: plays
  };
  for (const auto& s : steps) {
    if (s.advance > 0) Frame(s.advance);
    sound->PlaySound(s.name);
  }
  EXPECT_EQ(OneShots(), (std::vector<std::string>{"Sound/Gold", "Sound/Click", "Sound/Gold", "Sound/Gold"}));
}

TEST_F(SoundMgrTest, ADroppedRequestDoesNotMoveTheGuard) {
  sound->PlaySound("Gold");
  Frame(0.06f);
  sound->PlaySound("Gold");  // dropped: the guard still counts from the first
  Frame(0.05f);
  sound->PlaySound("Gold");  // 0.11 after the first: plays
  EXPECT_EQ(OneShots().size(), 2u);
}

TEST_F(SoundMgrTest, AMissingSoundPlaysNothingButStillCountsForTheGuard) {
  engine::LogCapture log;
  sound->PlaySound("Nope");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Failed Load_Music from Sound/Nope"));
  EXPECT_TRUE(OneShots().empty());
  EXPECT_EQ(sound->playRecord.count("Nope"), 1u);
}

TEST_F(SoundMgrTest, MusicLoopsAndIsReplacedByTheNextOne) {
  sound->PlayMusic("Win");
  EXPECT_NEAR(sound->GetMusicLength(), 2.0f, 1e-3f);
  sound->PlayMusic("Gold");
  sound->PlayMusic("Nope");  // missing: the music goes on
  auto plays = device->EventsOf(engine::AudioEventType::Play);
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_EQ(plays[0].clip, "Sound/Win");
  EXPECT_TRUE(plays[1].loop);
  EXPECT_EQ(device->PlayingClips(), (std::vector<std::string>{"Sound/Gold"}));
  EXPECT_NEAR(sound->GetMusicLength(), 0.1f, 1e-3f);
}

TEST_F(SoundMgrTest, ClosingAVolumeSetsItToZero) {
  sound->SetMusicVol(0.7f, false);
  EXPECT_FLOAT_EQ(sound->bgSource->volume, 0.7f);
  sound->SetMusicVol(0.7f, true);
  EXPECT_FLOAT_EQ(sound->bgSource->volume, 0.0f);
  sound->SetSoundVo(0.4f, false);
  EXPECT_FLOAT_EQ(sound->soundSource->volume, 0.4f);
}

}  // namespace
}  // namespace game
