// The template loader on arbitrary files: the text is read as the template
// "Fuzz/Input" under an assets root of its own, loaded and instantiated with
// every registered component, woken for one frame, then the scene is cleared.
// The root also holds a small template to reference, and the input may name
// itself, so nested and cyclic references are tried.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "engine/template/Template.h"
#include "engine/template/Templates.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Routine.h"
#include "engine/tween/Tweens.h"
#include "fuzz/FuzzSupport.h"

namespace {

const std::filesystem::path& AssetsRoot() {
  static const std::filesystem::path root = [] {
    auto dir = std::filesystem::temp_directory_path() / ("runner-fuzz-template-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "Fuzz");
    std::ofstream(dir / "Fuzz" / "Child.json")
        << R"({"name": "Child", "tag": "Coin", "children": [{"name": "Shine", "position": [0, 1, 0]}]})";
    engine::Resources::SetRoot(dir);
    return dir;
  }();
  return root;
}

void WriteInput(const uint8_t* data, size_t size) {
  std::ofstream out(AssetsRoot() / "Fuzz" / "Input.json", std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void ClearScene() {
  engine::Tweens::Clear();
  engine::Routines::Clear();
  engine::World::Get().Clear();
  engine::Resources::ClearCache();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  WriteInput(data, size);
  if (engine::Templates::Instantiate("Fuzz/Input")) engine::FrameLoop::Get().Tick(0.02f);
  ClearScene();
  return 0;
}
