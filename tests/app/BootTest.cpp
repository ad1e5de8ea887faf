// Start-up's scene: the game's own, or, when it is gone, the platform's
// example scene with an error and a warning saying so.
#include "app/Boot.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/template/Scenes.h"

namespace {

namespace fs = std::filesystem;

TEST(BootTest, AStartUpSceneThatIsMissingOrADirectoryIsAnErrorAndTheExampleSceneSaysItStandsIn) {
  // The resource root is shared by the whole test program, so it is put back at the end for the
  // tests that follow.
  const fs::path saved = engine::Resources::Root();
  for (const bool directory : {false, true}) {
    SCOPED_TRACE(directory ? "a directory" : "missing");
    // The process id keeps test runs side by side apart, and the suffix keeps the two passes
    // apart.
    const fs::path root = fs::temp_directory_path() / ("boot_test_" + std::to_string(::getpid()) + (directory ? "_d" : ""));
    fs::remove_all(root);
    fs::create_directories(root / "Scene");
    std::ofstream(root / "Scene" / "Example.scene.json") << R"({"name": "Example", "roots": []})";
    // A directory with the scene file's name exists but cannot be read as a scene, so a check for
    // existence alone would let it through.
    if (directory) fs::create_directories(root / "Scene" / "Launch.scene.json");
    engine::Resources::SetRoot(root);
    engine::LogCapture log;
    auto host = engine::MakeHeadlessHost();
    // Falling back to the example scene still counts as a successful start.
    EXPECT_TRUE(app::Boot(engine::Options{}, app::GameOptions{}, *host));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "runner: no start-up scene \"Scene/Launch\" under " + root.string()));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "runner: loading the example scene \"Scene/Example\" instead; the game will not start"));
    EXPECT_EQ(engine::Scenes::ActiveName(), "Example");
    // The next pass boots again in the same process, so this one is shut down before its folder
    // goes.
    app::Shutdown();
    fs::remove_all(root);
  }
  engine::Resources::SetRoot(saved);
}

}  // namespace
