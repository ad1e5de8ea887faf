/*
 * Checks the audio code from clip bytes up to a real mixer, building its WAV and OGG files in
 * memory so no sound assets are needed. Clip tests feed those bytes, whole, damaged or cut short,
 * to AudioClip::FromBytes and check the layout, the length and the logged lines. Source tests
 * drive two AudioSource components frame by frame against the silent device and read back the
 * events it recorded. The opening-device tests hold the card back behind a gate, so that calls
 * made before and after it opens can be told apart. Tests that pick an SDL driver do it through
 * the process environment, which must be set before the device is opened.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <thread>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/OpeningAudioDevice.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/TempAssets.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Tests turn frame counts into seconds with this: 40 frames are about 0.67 s, enough to outlast a
// 0.5 s clip.
constexpr float FRAME = 1.0f / 60.0f;

// Low byte first, as WAV and OGG store numbers, and anything above 16 bits is dropped: 0xFC00 is
// written as 00 FC.
void Put16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(v & 0xFF);
  b.push_back((v >> 8) & 0xFF);
}
// The low half goes first, so the four bytes come out little-endian: 8000 (0x1F40) is written as
// 40 1F 00 00.
void Put32(std::vector<uint8_t>& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}
// Copies exactly four characters and no terminator, so the tag must have at least four.
void PutTag(std::vector<uint8_t>& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }

// A 16-bit PCM WAV of `frames` sample frames of a quiet square wave; an
// optional odd-sized chunk before the data checks the chunk padding.
std::vector<uint8_t> Wav(int frequency, int channels, int frames, bool extraChunk = false) {
  std::vector<uint8_t> data;
  // As signed samples the two levels are +1024 and -1024. The level flips every 20 values, counted
  // across all channels rather than per frame.
  for (int i = 0; i < frames * channels; ++i) Put16(data, (i / 20) % 2 ? 0x0400 : 0xFC00);
  std::vector<uint8_t> b;
  PutTag(b, "RIFF");
  Put32(b, 0);  // patched below
  PutTag(b, "WAVE");
  PutTag(b, "fmt ");
  Put32(b, 16);
  Put16(b, 1);  // PCM
  Put16(b, channels);
  Put32(b, frequency);
  // Bytes per second, at two bytes a sample: 22050 Hz stereo gives 88200. The next field is the
  // size of one frame, 4 bytes for stereo.
  Put32(b, frequency * channels * 2);
  Put16(b, channels * 2);
  Put16(b, 16);
  if (extraChunk) {
    PutTag(b, "LIST");
    // The size leaves out the pad byte. Chunks start at even offsets, so a reader that skips only
    // three bytes lands on the pad and misses the data chunk.
    Put32(b, 3);
    b.insert(b.end(), {'a', 'b', 'c', 0});  // three bytes and the pad byte
  }
  PutTag(b, "data");
  Put32(b, static_cast<uint32_t>(data.size()));
  b.insert(b.end(), data.begin(), data.end());
  // The RIFF size counts everything after its own tag and size field. 800 mono frames make a
  // 44-byte header and 1600 data bytes, so 1644 in all and 1636 here.
  uint32_t riff = static_cast<uint32_t>(b.size() - 8);
  for (int i = 0; i < 4; ++i) b[4 + i] = (riff >> (8 * i)) & 0xFF;
  return b;
}

// One OGG page: header, segment table, body. Only what the length reader needs.
void OggPage(std::vector<uint8_t>& b, uint64_t granule, const std::vector<uint8_t>& body) {
  PutTag(b, "OggS");
  b.push_back(0);  // version
  b.push_back(0);  // flags
  Put32(b, static_cast<uint32_t>(granule));
  Put32(b, static_cast<uint32_t>(granule >> 32));
  Put32(b, 1);  // serial
  Put32(b, 0);  // sequence
  Put32(b, 0);  // checksum, not checked
  // One segment holds the whole body, so its length must fit in one byte and stay below 255, a
  // value that means the packet goes on. The bodies built here are 30 and 40 bytes.
  b.push_back(1);
  b.push_back(static_cast<uint8_t>(body.size()));
  b.insert(b.end(), body.begin(), body.end());
}

// Three pages: the Vorbis identification header, then two of filler whose granule positions stand
// at half and at all of the samples. Nothing here can be decoded; only the header fields and the
// positions carry meaning.
std::vector<uint8_t> Ogg(int frequency, int channels, uint64_t samples) {
  // Packet type 1, the codec name, a four-byte version of zero, then the channel count; the sample
  // rate follows.
  std::vector<uint8_t> id = {1, 'v', 'o', 'r', 'b', 'i', 's', 0, 0, 0, 0, static_cast<uint8_t>(channels)};
  Put32(id, frequency);
  for (int i = 0; i < 14; ++i) id.push_back(0);  // bitrates, block sizes, framing
  std::vector<uint8_t> b;
  OggPage(b, 0, id);
  OggPage(b, samples / 2, std::vector<uint8_t>(40, 0x55));
  OggPage(b, samples, std::vector<uint8_t>(40, 0xAA));
  return b;
}

// A mono clip at 8000 Hz made without any file, so 0.5 s is 4000 frames. The path is only the name
// that shows up in the device's events.
std::shared_ptr<AudioClip> Clip(const char* path, float seconds) {
  return AudioClip::FromBytes(path, Wav(8000, 1, static_cast<int>(seconds * 8000)));
}

// Gives each test a headless scene with one plain source and one looping source, both playing into
// the same recording device.
class AudioTest : public engine::test::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    // Must come before Audio::Silent() is asked for the device, and before the sources are made.
    Audio::Init(true);
    device = Audio::Silent();
    // A fatal failure in SetUp keeps the test body from running, so the tests use the device
    // without checking it again.
    ASSERT_NE(device, nullptr);
    sounds = GameObject::Create("soundGo")->AddComponent<AudioSource>();
    music = GameObject::Create("musicBg")->AddComponent<AudioSource>();
    music->loop = true;
  }
  // Hides the base fixture's version so that every test here advances by the same fixed step.
  static void Frames(int n) { SceneFixture::Frames(n, FRAME); }

  SilentAudioDevice* device = nullptr;
  AudioSource* sounds = nullptr;
  AudioSource* music = nullptr;
};

// The expected length is frames divided by frequency, whatever the channel count: 22050 stereo
// frames at 22050 Hz last 1 s, not 2.
struct WavCase {
  int frequency, channels, frames;
  bool extraChunk;
  float seconds;
};

const WavCase WAV_CASES[] = {
    {8000, 1, 4000, false, 0.5f},
    {22050, 2, 22050, false, 1.0f},
    {44100, 1, 11025, true, 0.25f},
};

TEST(AudioClipTest, AWavClipKnowsItsLayoutAndLength) {
  for (const WavCase& c : WAV_CASES) {
    auto clip = AudioClip::FromBytes("Sound/Gold", Wav(c.frequency, c.channels, c.frames, c.extraChunk));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Format(), AudioFormat::Wav);
    EXPECT_EQ(clip->Frequency(), c.frequency);
    EXPECT_EQ(clip->Channels(), c.channels);
    EXPECT_FLOAT_EQ(clip->Length(), c.seconds);
    EXPECT_EQ(clip->Name(), "Gold");
    EXPECT_EQ(clip->Path(), "Sound/Gold");
  }
}

// The middle page ends at sample 44100 and would give 1 s; the last ends at 88200, which at 44100
// Hz is 2 s.
TEST(AudioClipTest, AnOggClipTakesItsLengthFromTheLastPage) {
  auto clip = AudioClip::FromBytes("Sound/bgm", Ogg(44100, 2, 88200));
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->Format(), AudioFormat::Ogg);
  EXPECT_EQ(clip->Channels(), 2);
  EXPECT_FLOAT_EQ(clip->Length(), 2.0f);
}

TEST(AudioClipTest, BytesThatAreNoClipGiveNothingAndSayWhy) {
  LogCapture log;
  std::vector<uint8_t> noFormat = Wav(8000, 1, 10);
  // Offset 12 is where the first chunk's tag stands, after the RIFF tag, the size and the WAVE
  // tag.
  std::copy_n("junk", 4, noFormat.begin() + 12);  // the fmt chunk loses its name
  EXPECT_EQ(AudioClip::FromBytes("Sound/Text", {'h', 'e', 'l', 'l', 'o'}), nullptr);
  EXPECT_EQ(AudioClip::FromBytes("Sound/NoFormat", noFormat), nullptr);
  std::vector<uint8_t> opus = Ogg(48000, 1, 100);
  // The first page's header takes 28 bytes: 26 fixed ones, the segment count and one segment
  // length. The seven bytes after it are the packet type and codec name, so the page stays well
  // formed and only the codec is wrong.
  std::copy_n("\x01OPUSxx", 7, opus.begin() + 28);
  EXPECT_EQ(AudioClip::FromBytes("Sound/Opus", opus), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "AudioClip: Sound/Text is neither WAV nor OGG"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "AudioClip: Sound/NoFormat has no usable WAV format and data"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "AudioClip: Sound/Opus is not OGG Vorbis"));
}

// A header the mixer would refuse, or a data chunk longer than the file, each
// gives one warning naming the clip and what is wrong with it.
TEST(AudioClipTest, AWavWithoutChannelsOrBitsOrWithShortDataSaysWhat) {
  struct Case {
    const char* what;
    // Offsets into the plain 44-byte header: 22 is the channel count, 34 the bits per sample and
    // 40 the size of the data chunk. They hold only without the extra chunk.
    size_t at;       // the header bytes set to value
    uint32_t value;  // little-endian, 2 or 4 bytes
    int width;
    bool plays;
    const char* warning;
  } cases[] = {
      {"0 channels", 22, 0, 2, false, "AudioClip: Sound/Bad says its samples have 0 channels; it stays silent"},
      {"0 bits", 34, 0, 2, false, "AudioClip: Sound/Bad says its samples have 0 bits; it stays silent"},
      {"oversized data", 40, 0xFFFFFFF0u, 4, true,
       "AudioClip: Sound/Bad is cut off: its data says 4294967280 bytes and the file holds 1600; what is there plays"},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = Wav(8000, 1, 800);
    for (int i = 0; i < c.width; ++i) bytes[c.at + i] = (c.value >> (8 * i)) & 0xFF;
    LogCapture log;
    auto clip = AudioClip::FromBytes("Sound/Bad", bytes);
    EXPECT_EQ(clip != nullptr, c.plays) << c.what;
    // Must stop the test on failure, because the checks below index the first line.
    ASSERT_EQ(log.Lines().size(), 1u) << c.what;
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning) << c.what;
    EXPECT_EQ(log.Lines()[0].text, c.warning);
  }
}

// Every cut of a good file, and one whose chunk sizes claim far more than
// there is: a clip no longer than the whole, or nothing, and one line at most
// (a clip whose samples are cut short plays what there is, and says so).
TEST(AudioClipTest, ACutOffOrOverclaimingFileGivesAShorterClipOrNothingWithOneLine) {
  struct Source {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  std::vector<uint8_t> overclaiming = Wav(8000, 1, 800);
  // Offsets 4, 16 and 40 are the RIFF, fmt and data sizes; each becomes 0xFFFFFFFF, far beyond the
  // 1644 bytes present.
  for (size_t at : {size_t(4), size_t(16), size_t(40)}) std::fill_n(overclaiming.begin() + at, 4, 0xFF);
  const Source sources[] = {{"wav", Wav(8000, 2, 800, true)}, {"ogg", Ogg(44100, 2, 88200)}, {"overclaiming wav", overclaiming}};
  for (const Source& source : sources) {
    auto whole = AudioClip::FromBytes("Sound/Whole", source.bytes);
    // If the uncut file is itself refused, the limit is zero, and a cut of it may not yield a clip
    // with any real length.
    const float full = whole ? whole->Length() : 0;
    // Runs from the empty file up to and including the whole one.
    for (size_t cut = 0; cut <= source.bytes.size(); ++cut) {
      LogCapture log;
      auto clip = AudioClip::FromBytes("Sound/Cut", std::vector<uint8_t>(source.bytes.begin(), source.bytes.begin() + cut));
      if (clip) {
        EXPECT_LE(clip->Length(), full + 1e-6f) << source.name << " cut at " << cut;
        EXPECT_LE(log.Lines().size(), 1u) << source.name << " cut at " << cut;
        // The only line allowed beside a usable clip is the cut-off warning.
        for (const auto& line : log.Lines()) EXPECT_NE(line.text.find(" is cut off: its data says "), std::string::npos);
      } else {
        EXPECT_EQ(log.Lines().size(), 1u) << source.name << " cut at " << cut;
      }
    }
  }
}

// One-shots must not replace each other, even from the same source and clip. The volume recorded
// is the source's times the call's, so 0.8 and 0.5 give 0.4.
TEST_F(AudioTest, OverlappingOneShotsAreAllPlayedAndRecorded) {
  auto gold = Clip("Sound/Gold", 0.5f);
  auto click = Clip("Sound/Click", 0.5f);
  sounds->volume = 0.8f;
  sounds->PlayOneShot(gold);
  Frames(1);
  sounds->PlayOneShot(gold, 0.5f);
  sounds->PlayOneShot(click);
  auto shots = device->EventsOf(AudioEventType::OneShot);
  ASSERT_EQ(shots.size(), 3u);
  EXPECT_EQ(shots[0].clip, "Sound/Gold");
  EXPECT_FLOAT_EQ(shots[0].volume, 0.8f);
  EXPECT_EQ(shots[1].clip, "Sound/Gold");
  EXPECT_FLOAT_EQ(shots[1].volume, 0.4f);
  EXPECT_EQ(shots[2].clip, "Sound/Click");
  EXPECT_EQ(device->PlayingClips(), (std::vector<std::string>{"Sound/Gold", "Sound/Gold", "Sound/Click"}));
  EXPECT_FALSE(sounds->IsPlaying());  // one-shots are not the source's clip
  Frames(40);
  EXPECT_TRUE(device->PlayingClips().empty());
}

TEST_F(AudioTest, MusicLoopsUntilStoppedAndAPlainClipEnds) {
  music->SetClip(Clip("Sound/bgm", 0.5f));
  sounds->SetClip(Clip("Sound/Win", 0.5f));
  music->Play();
  sounds->Play();
  // About 1.67 s, more than three times the length of either clip, so only the looping one can
  // still be playing.
  Frames(100);
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_FALSE(sounds->IsPlaying());
  auto plays = device->EventsOf(AudioEventType::Play);
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_TRUE(plays[0].loop);
  EXPECT_FALSE(plays[1].loop);
  music->Stop();
  EXPECT_FALSE(music->IsPlaying());
  // Just one Stop event: the clip that ran out by itself did not record one.
  ASSERT_EQ(device->EventsOf(AudioEventType::Stop).size(), 1u);
  EXPECT_EQ(device->EventsOf(AudioEventType::Stop)[0].clip, "Sound/bgm");
}

// Unlike one-shots, a source has one clip of its own, so the second Play takes the place of the
// first.
TEST_F(AudioTest, PlayingNewMusicReplacesTheOldFromTheStart) {
  music->SetClip(Clip("Sound/bgm", 1));
  music->Play();
  music->SetClip(Clip("Sound/bgm2", 1));
  music->Play();
  EXPECT_EQ(device->PlayingClips(), (std::vector<std::string>{"Sound/bgm2"}));
  EXPECT_EQ(music->clip, "Sound/bgm2");
}

TEST_F(AudioTest, VolumeAndMuteReachWhatIsPlaying) {
  music->SetClip(Clip("Sound/bgm", 1));
  music->volume = 0.5f;
  music->Play();
  sounds->PlayOneShot(Clip("Sound/Gold", 1), 0.5f);
  EXPECT_FLOAT_EQ(device->EventsOf(AudioEventType::Play)[0].volume, 0.5f);

  music->volume = 0.25f;  // a plain field: applied in the next frame
  sounds->SetMute(true);  // at once
  auto changes = device->EventsOf(AudioEventType::Volume);
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].clip, "Sound/Gold");
  EXPECT_FLOAT_EQ(changes[0].volume, 0.0f);
  Frames(1);
  changes = device->EventsOf(AudioEventType::Volume);
  // Two events in total, so the frame reported the changed music and did not repeat the muted
  // one-shot.
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[1].clip, "Sound/bgm");
  EXPECT_FLOAT_EQ(changes[1].volume, 0.25f);
  sounds->SetMute(false);
  // Muting must not lose the one-shot's own scale: with the source's volume untouched, it returns
  // to the 0.5 it was played at.
  EXPECT_FLOAT_EQ(device->EventsOf(AudioEventType::Volume).back().volume, 0.5f);
}

// Only unpaused frames count: 15 frames play 0.25 s, the 60 paused ones add nothing, 10 more reach
// 0.42 s and the last 10 pass the clip's 0.5 s.
TEST_F(AudioTest, PauseHoldsTheClipAndItsOneShotsUntilUnPause) {
  sounds->SetClip(Clip("Sound/Win", 0.5f));
  sounds->Play();
  sounds->PlayOneShot(Clip("Sound/Gold", 0.5f));
  Frames(15);
  sounds->Pause();
  EXPECT_FALSE(sounds->IsPlaying());
  Frames(60);
  sounds->UnPause();
  EXPECT_EQ(device->PlayingClips().size(), 2u);
  Frames(10);
  EXPECT_TRUE(sounds->IsPlaying());  // 0.42 s of 0.5 s played
  Frames(10);
  EXPECT_FALSE(sounds->IsPlaying());
}

TEST_F(AudioTest, DisablingASourceStopsEverythingItPlays) {
  music->SetClip(Clip("Sound/bgm", 1));
  music->Play();
  music->PlayOneShot(Clip("Sound/Gold", 1));
  music->GetGameObject()->SetActive(false);
  EXPECT_TRUE(device->PlayingClips().empty());
  // One Stop for the looping clip and one for the one-shot.
  EXPECT_EQ(device->EventsOf(AudioEventType::Stop).size(), 2u);
}

TEST_F(AudioTest, ASourceLoadsItsClipByResourcePathAndPlaysOnAwake) {
  ::test::TempAssets assets;
  std::vector<uint8_t> wav = Wav(8000, 1, 800);
  assets.Write("Sound/Win.wav", std::string_view(reinterpret_cast<const char*>(wav.data()), wav.size()));

  GameObject* go = GameObject::Create("Fanfare");
  // Components wake as soon as they are added to an active object, so the object is switched off
  // until the clip path is set.
  go->SetActive(false);
  auto* source = go->AddComponent<AudioSource>();
  source->clip = "Sound/Win";
  go->SetActive(true);
  EXPECT_TRUE(source->IsPlaying());
  ASSERT_NE(source->Clip(), nullptr);
  EXPECT_FLOAT_EQ(source->Clip()->Length(), 0.1f);
  // Both must be the same object, not two clips loaded from one file.
  EXPECT_EQ(source->Clip(), Resources::Load<AudioClip>("Sound/Win"));

  LogCapture log;
  source->clip = "Sound/Nope";
  source->Play();
  // Asking again for the same missing clip must not log again; the count below is exactly one.
  source->Play();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(log.Count("AudioSource Fanfare: no clip Sound/Nope"), 1);
}

// A thousand headless levels ask for tens of thousands of sounds: the record
// keeps the latest ones, in order, and stops growing.
TEST(SilentAudioDeviceTest, TheRecordKeepsTheLatestRequestsAndStaysBounded) {
  SilentAudioDevice device;
  auto click = Clip("Sound/click", 0.1f);
  auto gold = Clip("Sound/Gold", 0.1f);
  // Enough requests to overfill the record several times, plus a few so the total is no round
  // multiple of the limit.
  const size_t asked = 5 * SilentAudioDevice::MAX_EVENTS + 7;
  VoiceId last = 0;
  // Only the very last request is the gold clip, which shows that trimming drops the oldest events
  // and not the newest.
  for (size_t i = 0; i < asked; ++i) last = device.Play(i + 1 == asked ? *gold : *click, 1.0f, false, true);
  const auto& events = device.Events();
  EXPECT_GE(events.size(), SilentAudioDevice::MAX_EVENTS);
  EXPECT_LT(events.size(), 2 * SilentAudioDevice::MAX_EVENTS);
  EXPECT_EQ(events.back().clip, "Sound/Gold");
  EXPECT_EQ(events.back().voice, last);
  // Each Play takes the next voice number, so a gap between neighbours would mean an event lost
  // from the middle.
  for (size_t i = 1; i < events.size(); ++i) ASSERT_EQ(events[i].voice, events[i - 1].voice + 1) << "in order, none lost in between";
}

TEST(AudioDeviceTest, HeadlessRunsAndTheDummyDriverGetTheSilentDevice) {
  Audio::Init(true);
  EXPECT_NE(Audio::Silent(), nullptr);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  // A sound card is asked for this time, but SDL's dummy driver plays nothing, so the silent
  // device is expected all the same.
  Audio::Init(false);
  EXPECT_TRUE(Audio::Device().IsSilent());
  ::unsetenv("SDL_AUDIODRIVER");
}

// A sound card that opens when the test says so: the opener waits on a gate.
struct GatedCard {
  // A promise can be set once and gives out its future once, so each card serves one Opener() and
  // one Open().
  std::promise<void> gate;
  // Borrowed from the device, which owns the card. It stays null until the opener has run, and
  // also when the card fails.
  SilentAudioDevice* opened = nullptr;
  // Set it before the gate opens, since the opener reads it right after waiting.
  bool fails = false;

  OpeningAudioDevice::Opener Opener() {
    // The lambda keeps a pointer to this card, so the card must outlive the device; the tests
    // declare it first. share() makes the move-only future copyable, and the lambda with it. The
    // wait has to happen off the test's thread, because tests go on using the device before they
    // open the gate.
    return [this, wait = gate.get_future().share()]() -> std::unique_ptr<AudioDevice> {
      wait.wait();
      if (fails) return nullptr;
      auto card = std::make_unique<SilentAudioDevice>();
      opened = card.get();
      return card;
    };
  }
  // Lets the card open and waits until the device has taken it over.
  void Open(OpeningAudioDevice& device) {
    gate.set_value();
    while (!device.Settle()) std::this_thread::yield();
  }
};

// One thing done to a voice while the card is still opening, and what must be true of it later.
// playingAfter is checked both before and after the card opens; volumeAfter is read only if the
// voice starts on the card.
struct HeldVoiceCase {
  const char* name;
  std::function<void(OpeningAudioDevice&, VoiceId music)> whileOpening;
  bool startsOnTheCard;
  bool playingAfter;
  float volumeAfter;
};

TEST(OpeningAudioDeviceTest, MusicAskedForWhileTheCardOpensStartsOnItAsLastLeft) {
  auto bgm = Clip("Sound/bgm", 1);
  const HeldVoiceCase cases[] = {
      {"untouched", [](OpeningAudioDevice&, VoiceId) {}, true, true, 0.8f},
      {"volume changed", [](OpeningAudioDevice& d, VoiceId m) { d.SetVolume(m, 0.25f); }, true, true, 0.25f},
      {"paused", [](OpeningAudioDevice& d, VoiceId m) { d.Pause(m); }, true, false, 0.8f},
      {"paused and resumed",
       [](OpeningAudioDevice& d, VoiceId m) {
         d.Pause(m);
         d.Resume(m);
       },
       true, true, 0.8f},
      {"stopped", [](OpeningAudioDevice& d, VoiceId m) { d.Stop(m); }, false, false, 0},
  };
  for (const HeldVoiceCase& c : cases) {
    SCOPED_TRACE(c.name);
    GatedCard card;
    OpeningAudioDevice device(card.Opener());
    // Looping and not a one-shot, which is the kind of sound that is held until the card is there.
    VoiceId music = device.Play(*bgm, 0.8f, true, false);
    ASSERT_NE(music, 0u);
    EXPECT_TRUE(device.IsPlaying(music));
    c.whileOpening(device, music);
    EXPECT_EQ(device.IsPlaying(music), c.playingAfter);

    card.Open(device);
    ASSERT_EQ(device.Opened(), card.opened);
    // A paused voice is still started on the card, though it does not count as playing; a stopped
    // one never reaches it.
    EXPECT_EQ(card.opened->EventsOf(AudioEventType::Play).size(), c.startsOnTheCard ? 1u : 0u);
    EXPECT_EQ(device.IsPlaying(music), c.playingAfter);
    if (c.startsOnTheCard) {
      EXPECT_TRUE(card.opened->Events().front().loop);
      // The card numbers its voices itself, so its volume is looked up by the voice in its own
      // event, not by the number the test holds.
      EXPECT_FLOAT_EQ(card.opened->VolumeOf(card.opened->Events().front().voice), c.volumeAfter);
    }
  }
}

TEST(OpeningAudioDeviceTest, VoicesGivenOutWhileOpeningStillControlTheirSoundAfterwards) {
  auto bgm = Clip("Sound/bgm", 1);
  auto click = Clip("Sound/click", 0.1f);
  GatedCard card;
  OpeningAudioDevice device(card.Opener());
  EXPECT_EQ(device.Play(*click, 1, false, true), 0u);  // dropped, not held
  VoiceId music = device.Play(*bgm, 1, true, false);
  EXPECT_EQ(device.Opened(), nullptr);
  EXPECT_FALSE(device.IsSilent());

  card.Open(device);
  VoiceId later = device.Play(*click, 1, false, true);
  EXPECT_NE(later, 0u);
  // Numbers given out before and after opening share one range, so a new sound must not take the
  // held music's number.
  EXPECT_NE(later, music);
  EXPECT_EQ(card.opened->PlayingClips(), (std::vector<std::string>{"Sound/bgm", "Sound/click"}));
  device.SetVolume(music, 0.5f);
  device.Stop(music);
  EXPECT_FALSE(device.IsPlaying(music));
  EXPECT_TRUE(device.IsPlaying(later));
  EXPECT_EQ(card.opened->PlayingClips(), (std::vector<std::string>{"Sound/click"}));
  // The held music started at its volume directly, so the SetVolume call above is the only change
  // recorded.
  EXPECT_EQ(card.opened->EventsOf(AudioEventType::Volume).size(), 1u);
}

TEST(OpeningAudioDeviceTest, ACardThatWillNotOpenLeavesTheSilentDeviceWithTheHeldMusic) {
  auto bgm = Clip("Sound/bgm", 1);
  GatedCard card;
  card.fails = true;
  OpeningAudioDevice device(card.Opener());
  device.Play(*bgm, 1, true, false);
  // Settling also has to finish when the opener returns null; otherwise this call would loop
  // forever.
  card.Open(device);
  auto* silent = dynamic_cast<SilentAudioDevice*>(device.Opened());
  ASSERT_NE(silent, nullptr);
  EXPECT_TRUE(device.IsSilent());
  EXPECT_EQ(silent->PlayingClips(), (std::vector<std::string>{"Sound/bgm"}));
}

}  // namespace

#include "engine/audio/MixerAudioDevice.h"

namespace {

// SDL's disk driver stands in for a sound card: it writes the mix to a file.
TEST(MixerAudioDeviceTest, OneShotsOfOneClipSoundOnChannelsOfTheirOwn) {
  // The process id keeps test processes running side by side from writing to the same file.
  fs::path out = fs::temp_directory_path() / ("mixer_test_" + std::to_string(::getpid()) + ".raw");
  ::setenv("SDL_AUDIODRIVER", "disk", 1);
  ::setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
  {
    // Lives in a block of its own so that the device is closed before the output file is removed.
    std::unique_ptr<MixerAudioDevice> device = MixerAudioDevice::Open();
    if (!device) GTEST_SKIP() << "SDL_mixer cannot open the disk driver here";
    // 80000 frames at 8000 Hz last 10 s, so both one-shots are still sounding when they are
    // checked. The music lasts only 0.1 s but loops.
    auto gold = AudioClip::FromBytes("Sound/Gold", Wav(8000, 1, 80000));
    auto bgm = AudioClip::FromBytes("Sound/bgm", Wav(22050, 2, 2205));
    VoiceId a = device->Play(*gold, 1, false, true);
    VoiceId b = device->Play(*gold, 0.5f, false, true);
    VoiceId music = device->Play(*bgm, 1, true, false);
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    EXPECT_NE(a, b);
    EXPECT_TRUE(device->IsPlaying(a));
    EXPECT_TRUE(device->IsPlaying(b));
    device->Stop(a);
    EXPECT_FALSE(device->IsPlaying(a));
    EXPECT_TRUE(device->IsPlaying(b));
    device->Pause(music);
    EXPECT_FALSE(device->IsPlaying(music));
    device->Resume(music);
    EXPECT_TRUE(device->IsPlaying(music));
    // Zero is the number for no voice, as a dropped Play returns it.
    EXPECT_FALSE(device->IsPlaying(0));
  }
  ::unsetenv("SDL_AUDIODRIVER");
  fs::remove(out);
}

// SDL_mixer is mapped into the process only once a sound card is asked for
// (each test case runs in a process of its own, so none loaded it before).
bool MixerMapped() {
  // Linux lists each mapped file here. If the list cannot be opened, the loop reads nothing and
  // the answer is false.
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);)
    if (line.find("libSDL2_mixer") != std::string::npos) return true;
  return false;
}

TEST(MixerAudioDeviceTest, TheMixerLibraryIsLoadedOnlyWhenASoundCardOpens) {
  // The headless start comes first to show that it alone does not bring the library in.
  Audio::Init(true);
  EXPECT_FALSE(MixerMapped());
  ::setenv("SDL_AUDIODRIVER", "disk", 1);
  ::setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
  // The check that follows is about the library being mapped, so the device pointer itself is not
  // tested.
  std::unique_ptr<MixerAudioDevice> device = MixerAudioDevice::Open();
  EXPECT_TRUE(MixerMapped());
  ::unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
