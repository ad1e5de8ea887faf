// The sign-in's, the tasks' and the pause screen's templates: what their
// scripts write, every element their windows look up, every sprite they name,
// and the buttons that open them on the main and battle screens.
#include <gtest/gtest.h>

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
#include "engine/ui/Text.h"
#include "game/ui/WindowInfo.h"
#include "game/ui/screens/PauseWindow.h"
#include "game/ui/screens/SignWindow.h"
#include "game/ui/screens/TaskWindow.h"
#include "tests/support/GeneratorChecks.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Checks the templates from two sides: as files on disk, by running their scripts and collecting
// the sprite names from the JSON, and as live objects, by instantiating them and looking up
// children by path. REPO is the base for the file checks and is the parent of the test directory,
// so /x/tests gives /x. The object checks share the one World, so they clear it before and after
// use.
const fs::path REPO = fs::path(RUNNER_TEST_DIR).parent_path();

TEST(DailyTemplates, TheCommittedTemplatesAreWhatTheirScriptsWrite) {
  for (const char* name : {"ui/make_sign_window", "ui/make_task_window", "ui/make_pause_window"}) {
    // A false result is taken to mean that python3 is missing, and it ends the whole test, so the
    // remaining names are not tried.
    if (!::test::ExpectGeneratorWritesTheCommittedFiles(name)) GTEST_SKIP() << "python3 is not installed";
  }
}

TEST(DailyTemplates, EverySpriteTheWindowsNameIsInTheAtlas) {
  // And those the sign-in swaps in for a claimed or a lit day.
  std::set<std::string> sprites;
  // Sprite names carry no extension: sign_day becomes Atlas/UI/sign_day here and
  // assets/Atlas/UI/sign_day.png in the check below. The set keeps a sprite used by several
  // windows from being checked twice.
  for (const char* tile : {"sign_day", "sign_day_today", "sign_day_done", "sign_day7", "sign_day7_today",
                           "sign_day7_done"})
    sprites.insert(std::string("Atlas/UI/") + tile);
  for (const char* file : {"Win_SignWindow.json", "Win_TaskWindow.json", "Win_PauseWindow.json"}) {
    std::ifstream in(REPO / "assets/ui" / file);
    // Stops before the parse, which would throw on a stream that failed to open and hide which
    // file was at fault.
    ASSERT_TRUE(in) << file;
    ::test::CollectSprites(nlohmann::json::parse(in), sprites);
  }
  for (const std::string& sprite : sprites)
    EXPECT_TRUE(fs::exists(REPO / "assets" / (sprite + ".png"))) << sprite;
}

struct WindowCase {
  const char* resource;
  // Slots not listed are null and the loop skips them: the sign-in lists ten paths and leaves six
  // null. A window with more than 16 paths needs a larger array.
  const char* paths[16];
};

// T is the window's script, expected on the template's root object. An ASSERT that fails here
// returns from this function only, so the caller still goes on to the next window, and the Clear
// at the top removes what was left behind.
template <class T>
void ExpectWindow(const WindowCase& c, bool masked) {
  engine::World::Get().Clear();
  engine::LogCapture log;
  engine::GameObject* win = engine::Templates::Instantiate(c.resource);
  // Any line logged during instantiation fails the test. This comes before the null check, so that
  // the logged reason is reported even when no object was made.
  for (const auto& line : log.Lines()) ADD_FAILURE() << line.text;
  ASSERT_NE(win, nullptr) << c.resource;
  EXPECT_NE(win->GetComponent<T>(), nullptr) << c.resource;
  for (const char* path : c.paths)
    if (path) EXPECT_NE(win->GetTransform()->Find(path), nullptr) << c.resource << " lacks " << path;
  const WindowInfo* info = win->GetComponent<WindowInfo>();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->windowType, WindowType::Modal);
  EXPECT_EQ(info->mask, masked) << c.resource;
  engine::World::Get().Clear();
}

TEST(DailyTemplates, EachWindowHoldsWhatItLooksUp) {
  ExpectWindow<SignWindow>({"ui/Win_SignWindow",
                            {"Root/Panel/Days/Day1/imgCoin", "Root/Panel/Days/Day1/txtNum", "Root/Panel/Days/Day1/imgCheck",
                             "Root/Panel/Days/Day6/imgCheck", "Root/Panel/Days/Day7/imgCheck", "Root/Panel/txtNext",
                             "Root/Panel/txtNote", "Root/Panel/btnClaim", "Root/Panel/btnDouble", "Root/Panel/btnClose"}},
                           false);  // the start button below the card stays free
  // Task1 is checked for the parts inside a row, and Task5 shows that the list goes on to a fifth
  // entry.
  ExpectWindow<TaskWindow>({"ui/Win_TaskWindow",
                            {"Root/Panel/List/Task1/imgPlate/imgIcon", "Root/Panel/List/Task1/imgPlate/imgCheck",
                             "Root/Panel/List/Task1/txtDesc", "Root/Panel/List/Task1/Bar/imgFill",
                             "Root/Panel/List/Task1/txtProgress", "Root/Panel/List/Task5/txtState",
                             "Root/Panel/btnClose"}},
                           true);
  ExpectWindow<PauseWindow>({"ui/Win_PauseWindow",
                             {"Root/Panel/btnResume", "Root/Panel/btnRestart", "Root/Panel/btnSetting",
                              "Root/Panel/btnHome", "Root/txtCount"}},
                            true);  // the run behind takes no drags
}

TEST(DailyTemplates, TheMainScreenHasItsCalendarAndTasksButtonsAndTheBattleScreenItsPause) {
  engine::World::Get().Clear();
  // Unlike in ExpectWindow, the captured lines are not checked here.
  engine::LogCapture quiet;
  struct Case {
    const char* resource;
    const char* button;
  } cases[] = {{"ui/Win_MainWindow", "Root/btnSign"}, {"ui/Win_MainWindow", "Root/btnTask"},
               {"ui/Win_BattleWindow", "Root/btnPause"}};
  // The main screen is instantiated twice, once for each of its buttons. The copies stay in the
  // World together until the final Clear, which does no harm because Find starts from the new
  // copy's own transform.
  for (const Case& c : cases) {
    engine::GameObject* win = engine::Templates::Instantiate(c.resource);
    ASSERT_NE(win, nullptr) << c.resource;
    engine::Transform* t = win->GetTransform()->Find(c.button);
    // Find gives null for a path that is not there, so t is tested before use and a missing button
    // is reported as a failure.
    EXPECT_TRUE(t && t->GetGameObject()->GetComponent<engine::ui::Button>()) << c.resource << " " << c.button;
  }
  engine::World::Get().Clear();
}

}  // namespace
}  // namespace game
