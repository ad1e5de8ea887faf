// The main screen's and the rating question's templates: what their scripts
// write, every element the windows look up, and every sprite they name.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/template/Templates.h"
#include "engine/ui/Button.h"
#include "game/ui/WindowInfo.h"
#include "game/ui/screens/RateWindow.h"
#include "tests/support/GeneratorChecks.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// The test directory lies directly under the repository root, so its parent leads to the committed
// assets whatever the working directory is.
const fs::path REPO = fs::path(RUNNER_TEST_DIR).parent_path();

TEST(MainTemplates, TheCommittedTemplatesAreWhatTheirScriptsWrite) {
  for (const char* name : {"ui/make_main_window", "ui/make_rate_window"}) {
    if (!::test::ExpectGeneratorWritesTheCommittedFiles(name)) GTEST_SKIP() << "python3 is not installed";
  }
}

// Gathers the sprite names from each committed template and looks for a matching PNG under assets,
// so a renamed or missing picture shows up here and not as a blank on screen.
TEST(MainTemplates, EverySpriteTheTwoWindowsNameIsInTheAtlas) {
  for (const char* file : {"Win_MainWindow.json", "Win_RateWindow.json"}) {
    std::ifstream in(REPO / "assets/ui" / file);
    ASSERT_TRUE(in) << file;
    std::set<std::string> sprites;
    ::test::CollectSprites(nlohmann::json::parse(in), sprites);
    // An empty set would let the loop below pass without checking a single file.
    EXPECT_FALSE(sprites.empty()) << file;
    for (const std::string& sprite : sprites)
      EXPECT_TRUE(fs::exists(REPO / "assets" / (sprite + ".png"))) << file << " names " << sprite;
  }
}

TEST(MainTemplates, TheRatingQuestionHoldsItsTwoAnswersAndOpensAsAModalPopup) {
  engine::World::Get().Clear();
  // Begins capturing before the template is built, so that anything logged while loading it counts
  // as a failure.
  engine::LogCapture log;
  engine::GameObject* win = engine::Templates::Instantiate("ui/Win_RateWindow");
  for (const auto& line : log.Lines()) ADD_FAILURE() << line.text;
  ASSERT_NE(win, nullptr);
  EXPECT_NE(win->GetComponent<RateWindow>(), nullptr);
  // Full paths from the window's root: moving a button elsewhere in the template fails here even
  // if its name is kept.
  for (const char* path : {"Root/BG/btnYes", "Root/BG/btnNo"}) {
    engine::Transform* t = win->GetTransform()->Find(path);
    EXPECT_TRUE(t && t->GetGameObject()->GetComponent<engine::ui::Button>()) << path;
  }
  const WindowInfo* info = win->GetComponent<WindowInfo>();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->windowType, WindowType::Modal) << "drawn over the main screen";
  EXPECT_TRUE(info->mask) << "the main screen behind it takes no taps";
  // The world is shared by the whole process, so the window is removed before another test runs.
  engine::World::Get().Clear();
}

}  // namespace
}  // namespace game
