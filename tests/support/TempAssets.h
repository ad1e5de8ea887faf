// A throw-away assets root for tests: files are written under a fresh
// directory in the system temp folder, which becomes the resources root.
#pragma once
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <unistd.h>

#include "engine/resources/Resources.h"

namespace test {

class TempAssets {
 public:
  TempAssets() {
    static std::atomic<int> counter{0};
    base_ = std::filesystem::temp_directory_path() /
            ("runner_assets_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::remove_all(base_);
    root_ = base_ / "assets";
    std::filesystem::create_directories(root_);
    engine::Resources::SetRoot(root_);
  }
  ~TempAssets() {
    engine::Resources::SetRoot(ENGINE_DEFAULT_ASSETS);
    std::error_code ec;
    std::filesystem::remove_all(base_, ec);
  }
  TempAssets(const TempAssets&) = delete;
  TempAssets& operator=(const TempAssets&) = delete;

  const std::filesystem::path& Root() const { return root_; }
  // A directory beside the root, outside it.
  std::filesystem::path Outside() const { return base_; }

  // Writes text to root/relative, creating folders.
  std::filesystem::path Write(std::string_view relative, std::string_view text) const {
    return WriteAt(root_ / std::string(relative), text);
  }
  static std::filesystem::path WriteAt(const std::filesystem::path& file, std::string_view text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }

 private:
  std::filesystem::path base_;
  std::filesystem::path root_;
};

}  // namespace test
