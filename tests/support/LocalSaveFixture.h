// A fresh store for every test case: the game's save opens on an empty folder
// in the system temp directory, which is closed and removed after the case.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "game/frame/LocalSave.h"

namespace game::test {

class LocalSaveFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("local_save_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(LocalSave::Open(dir.string()));
  }
  void TearDown() override {
    LocalSave::Close();
    std::filesystem::remove_all(dir);
  }
  // Closes the store and opens it again on the same folder, as a restart of the game would.
  void Restart() {
    LocalSave::Close();
    ASSERT_TRUE(LocalSave::Open(dir.string()));
  }
  std::filesystem::path dir;
};

}  // namespace game::test
