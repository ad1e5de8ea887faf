// The committed sounds: one clip per sound name, each exactly what the
// generator in tools/sound writes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "game/frame/LocalAssetMgr.h"
#include "game/frame/SoundType.h"

namespace game {
namespace {

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(SoundAssets, EverySoundNameHasAClip) {
  for (size_t i = 1; i < SOUND_TYPE_NAMES.size(); ++i) {
    std::string name(SOUND_TYPE_NAMES[i]);
    auto clip = LocalAssetMgr::Instance().Load_Music(name);
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_GT(clip->Length(), 0.02f) << name;
    if (IsMusic(static_cast<SoundType>(i)))
      EXPECT_GT(clip->Length(), 8.0f) << name;  // a loop long enough not to nag
    else
      EXPECT_LT(clip->Length(), 2.0f) << name;  // short
  }
}

TEST(SoundAssets, TheCommittedClipsAreWhatTheGeneratorWrites) {
  std::filesystem::path repo = std::filesystem::path(RUNNER_TEST_DIR).parent_path();
  std::filesystem::path out = std::filesystem::temp_directory_path() / ("frame_sounds_" + std::to_string(::getpid()));
  std::filesystem::remove_all(out);
  std::string command = "python3 '" + (repo / "tools/sound/make_sounds.py").string() + "' '" + out.string() + "' >/dev/null";
  int status = std::system(command.c_str());
  if (WIFEXITED(status) && WEXITSTATUS(status) == 127) GTEST_SKIP() << "python3 or oggenc is not installed";
  ASSERT_EQ(status, 0) << command;

  std::filesystem::path committed = std::filesystem::path(ENGINE_DEFAULT_ASSETS) / "Sound";
  int generated = 0;
  for (const auto& entry : std::filesystem::directory_iterator(out)) {
    ++generated;
    std::string name = entry.path().filename().string();
    EXPECT_EQ(ReadAll(entry.path()), ReadAll(committed / name)) << name << " differs: run tools/sound/make_sounds.py";
  }
  EXPECT_EQ(generated, static_cast<int>(SOUND_TYPE_NAMES.size()) - 1);
  for (const auto& entry : std::filesystem::directory_iterator(committed))
    EXPECT_TRUE(std::filesystem::exists(out / entry.path().filename())) << entry.path() << " is not generated";
  std::filesystem::remove_all(out);
}

}  // namespace
}  // namespace game
