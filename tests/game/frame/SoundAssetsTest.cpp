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
#include "tests/support/GeneratorChecks.h"

namespace game {
namespace {

TEST(SoundAssets, EverySoundNameHasAClip) {
  // Entry 0 is skipped because it has no clip. The count in the next test leaves it out too.
  for (size_t i = 1; i < SOUND_TYPE_NAMES.size(); ++i) {
    std::string name(SOUND_TYPE_NAMES[i]);
    auto clip = LocalAssetMgr::Instance().Load_Music(name);
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_GT(clip->Length(), 0.02f) << name;
    EXPECT_LT(clip->Length(), 2.0f) << name;  // short
  }
}

TEST(SoundAssets, TheCommittedClipsAreWhatTheGeneratorWrites) {
  if (!::test::ExpectGeneratorWritesTheCommittedFiles("sound")) GTEST_SKIP() << "python3 is not installed";
  // One clip per sound and no other, so every committed clip is one the generator writes.
  int committed = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(ENGINE_DEFAULT_ASSETS) / "Sound"))
    committed += entry.is_regular_file();
  EXPECT_EQ(committed, static_cast<int>(SOUND_TYPE_NAMES.size()) - 1);
}

}  // namespace
}  // namespace game
