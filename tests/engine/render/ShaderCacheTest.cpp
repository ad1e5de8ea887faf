// The shader cache's file: what is stored comes back in the next run, and a
// damaged or foreign file costs a compile, never a wrong program.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/ShaderCache.h"

namespace engine::render {
namespace {

class ShaderCacheTest : public ::testing::Test {
 protected:
  void TearDown() override {
    ShaderCache::SetFile({});
    std::filesystem::remove_all(dir_);
  }
  // As a new run would find the file.
  void NewRun() {
    ShaderCache::SetFile({});
    ShaderCache::SetFile(file_);
  }
  std::filesystem::path dir_ = std::filesystem::temp_directory_path() / ("shader_cache_test_" + std::to_string(::getpid()));
  std::filesystem::path file_ = dir_ / "shaders.cache";
};

TEST_F(ShaderCacheTest, AStoredProgramComesBackInTheNextRunUnderItsKeyOnly) {
  std::filesystem::create_directories(dir_);
  NewRun();
  const uint64_t key = ShaderCache::Key("driver 1", "void main() {}");
  EXPECT_NE(key, ShaderCache::Key("driver 2", "void main() {}"));
  EXPECT_NE(key, ShaderCache::Key("driver 1", "void main() { }"));
  EXPECT_FALSE(ShaderCache::Find(key));
  ShaderCache::Store(key, {7, {1, 2, 3, 4}});
  ShaderCache::Store(key + 1, {8, {9}});
  NewRun();
  auto found = ShaderCache::Find(key);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->format, 7u);
  EXPECT_EQ(found->bytes, (std::vector<uint8_t>{1, 2, 3, 4}));
  ShaderCache::Forget(key);
  NewRun();
  EXPECT_FALSE(ShaderCache::Find(key));
  EXPECT_TRUE(ShaderCache::Find(key + 1));
}

TEST_F(ShaderCacheTest, ADamagedEntryAForeignFileAndNoFileFindNothing) {
  std::filesystem::create_directories(dir_);
  NewRun();
  const uint64_t key = ShaderCache::Key("d", "s");
  ShaderCache::Store(key, {1, std::vector<uint8_t>(64, 0x5A)});
  {
    std::fstream f(file_, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(-10, std::ios::end);
    f.put('\x01');  // a byte of the binary flipped
  }
  NewRun();
  EXPECT_FALSE(ShaderCache::Find(key));
  std::ofstream(file_, std::ios::trunc) << "not a cache at all";
  NewRun();
  EXPECT_FALSE(ShaderCache::Find(key));
  ShaderCache::Store(key, {1, {2}});  // written anew
  NewRun();
  EXPECT_TRUE(ShaderCache::Find(key));
  {
    std::ofstream cut(file_, std::ios::binary | std::ios::trunc);
    cut.write("RSHCAC01\x01\x02", 10);  // an entry cut short
  }
  NewRun();
  EXPECT_FALSE(ShaderCache::Find(key));
  ShaderCache::SetFile({});
  EXPECT_FALSE(ShaderCache::Enabled());
  EXPECT_FALSE(ShaderCache::Find(key));
}

}  // namespace
}  // namespace engine::render
