// The settings screen's, the tuning panel's and the loading screen's
// templates: what their scripts write, every sprite they name, every control
// the windows look up, and a loading screen that hands over without a fade.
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
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "game/ui/WindowInfo.h"
#include "tests/support/GeneratorChecks.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Checks three window templates from several sides: the generator scripts against the committed
// files, the sprite names in the raw JSON against the image files on disk, and the instantiated
// object trees against the paths and settings expected of them. The JSON tests work from the
// repository root held here, while the tree tests go through the engine's template loader and the
// shared World. That World outlives a test, so the tree tests clear it before they build and again
// at the end.
const fs::path REPO = ::test::RepoRoot();
const char* const GENERATORS[] = {"ui/make_cheat_window", "ui/make_setting_window", "ui/make_loading_window"};
const char* const WINDOWS[] = {"Win_CheatWindow", "Win_SettingWindow", "Win_LoadingWindow"};

TEST(SettingTemplates, TheCommittedTemplatesAreWhatTheirScriptsWrite) {
  // The skip returns from the test, so the first generator that cannot run ends the loop for the
  // remaining ones too.
  for (const char* name : GENERATORS)
    if (!::test::ExpectGeneratorWritesTheCommittedFiles(name)) GTEST_SKIP() << "python3 is not installed";
}

TEST(SettingTemplates, EverySpriteTheWindowsNameIsInTheAtlas) {
  for (const char* window : WINDOWS) {
    std::ifstream in(REPO / "assets/ui" / (std::string(window) + ".json"));
    ASSERT_TRUE(in) << window;
    std::set<std::string> sprites;
    ::test::CollectSprites(nlohmann::json::parse(in), sprites);
    // With an empty set the loop below would pass without looking at a single file.
    EXPECT_FALSE(sprites.empty()) << window;
    for (const std::string& sprite : sprites)
      EXPECT_TRUE(fs::exists(REPO / "assets" / (sprite + ".png"))) << window << " names " << sprite;
  }
}

// True when the path exists under win and the object there carries a T. A missing path gives false
// instead of a null dereference, so the caller's message can name the control.
template <class T>
bool Has(engine::GameObject* win, const std::string& path) {
  engine::Transform* t = win->GetTransform()->Find(path);
  return t && t->GetGameObject()->GetComponent<T>();
}

TEST(SettingTemplates, EveryControlTheWindowsLookUpIsThere) {
  engine::World::Get().Clear();
  // Capturing starts before the first template is built, so a line logged while loading any of the
  // three windows becomes a failure at the end of the test.
  engine::LogCapture log;
  engine::GameObject* cheat = engine::Templates::Instantiate("ui/Win_CheatWindow");
  ASSERT_NE(cheat, nullptr);
  for (const char* input :
       {"InputWalk", "InputFly", "InputRotate", "InputRange", "InputCtrl", "InputWalkAnim", "InputMinMove"}) {
    EXPECT_TRUE(Has<engine::ui::InputField>(cheat, std::string("Root/") + input)) << input;
    EXPECT_TRUE(Has<engine::ui::Button>(cheat, std::string("Root/") + input + "/btnOk")) << input;
  }
  EXPECT_TRUE(Has<engine::ui::Button>(cheat, "btnClose"));
  engine::GameObject* setting = engine::Templates::Instantiate("ui/Win_SettingWindow");
  ASSERT_NE(setting, nullptr);
  for (const char* row : {"MusicRow/btnMusic", "VirateRow/btnVirate"}) {
    EXPECT_TRUE(Has<engine::ui::Button>(setting, std::string("Root/Panel/") + row)) << row;
    EXPECT_TRUE(Has<engine::ui::Image>(setting, std::string("Root/Panel/") + row + "/imgOn")) << row;
  }
  EXPECT_TRUE(Has<engine::ui::Button>(setting, "Root/Panel/btnClose"));
  engine::GameObject* loading = engine::Templates::Instantiate("ui/Win_LoadingWindow");
  ASSERT_NE(loading, nullptr);
  EXPECT_TRUE(Has<engine::ui::Image>(loading, "Root/Bar/imgFill"));
  for (const auto& line : log.Lines()) ADD_FAILURE() << line.text;
  engine::World::Get().Clear();
}

TEST(SettingTemplates, TheLoadingScreenCoversEverythingAndClosesWithoutAFade) {
  engine::World::Get().Clear();
  engine::GameObject* loading = engine::Templates::Instantiate("ui/Win_LoadingWindow");
  ASSERT_NE(loading, nullptr);
  const WindowInfo* info = loading->GetComponent<WindowInfo>();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->windowType, WindowType::System) << "above every other canvas";
  EXPECT_EQ(info->closeAnimType, OpenAnimType::None) << "a fade would show the main screen through it";
  const engine::ui::Image* sky = loading->GetTransform()->Find("Root")->GetGameObject()->GetComponent<engine::ui::Image>();
  ASSERT_NE(sky, nullptr);
  // Full alpha matters as much as the window type: a translucent sky would let the screens beneath
  // show through.
  EXPECT_EQ(sky->color.a, 1.0f);
  engine::World::Get().Clear();
}

}  // namespace
}  // namespace game
