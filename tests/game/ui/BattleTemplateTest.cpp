// The battle screen's committed template and pooled parts: exactly what
// tools/ui/make_battle_window.py writes, holding every element the screen looks up.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/wait.h>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/template/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/WindowInfo.h"
#include "game/ui/screens/BattleWindow.h"
#include "game/ui/screens/CoinProxy.h"
#include "tests/support/GeneratorChecks.h"
#include "tests/support/SceneFixture.h"

namespace game {
namespace {

// Adds nothing to the fixture; it gives the suite its own name.
class BattleTemplateTest : public engine::test::SceneFixture {};

TEST_F(BattleTemplateTest, TheCommittedFilesAreWhatTheGeneratorWrites) {
  // False means the generator could not be run for want of python3, and the test is then skipped
  // instead of failed. Differences in the files are for the helper to report.
  if (!::test::ExpectGeneratorWritesTheCommittedFiles("ui/make_battle_window")) GTEST_SKIP() << "python3 is not installed";
}

// The path is relative to root. A path that leads nowhere gives false before anything is
// dereferenced, so a missing element becomes a failed expectation with its path and the others are
// still checked. As a template it can be stored in the table once per component type.
template <class T>
bool Has(engine::GameObject* root, const std::string& path) {
  engine::Transform* t = root->GetTransform()->Find(path);
  return t && t->GetGameObject()->GetComponent<T>();
}

TEST_F(BattleTemplateTest, TheWindowHoldsEveryElementTheScreenLooksUp) {
  // Started before the template is built, so that the last loop sees whatever building it logs.
  engine::LogCapture log;
  engine::GameObject* win = engine::Templates::Instantiate("ui/Win_BattleWindow");
  ASSERT_NE(win, nullptr);
  EXPECT_NE(win->GetComponent<BattleWindow>(), nullptr);
  ASSERT_NE(win->GetComponent<WindowInfo>(), nullptr);
  EXPECT_EQ(win->GetComponent<WindowInfo>()->group, 0) << "closed by every state switch";

  struct Element {
    const char* path;
    std::function<bool(engine::GameObject*, const std::string&)> has;
  };
  // Root/txtLevel is listed twice because the level label must be both a text and a button.
  // Renaming an element in the template means changing its path here and in the screen's lookup.
  const Element elements[] = {
      {"imgCtrl", Has<engine::ui::EventTrigger>},
      {"Root", Has<engine::ui::RectTransform>},
      {"Root/imgPlayer", Has<engine::ui::Image>},
      {"Root/txtLevel", Has<engine::ui::Text>},
      {"Root/txtLevel", Has<engine::ui::Button>},
      {"Root/nengliang_icon/imgFillAngel", Has<engine::ui::Image>},
      {"Root/nengliang_icon/imgFillDemon", Has<engine::ui::Image>},
      {"Root/txtHelp", Has<engine::ui::RectTransform>},
      {"Root/txtSpin", Has<engine::ui::RectTransform>},
      {"Root/imgAngelCoinBg/imgCoin/Text", Has<engine::ui::Text>},
      {"Root/imgDemonCoinBg/imgCoin/Text", Has<engine::ui::Text>},
      {"Root/key_0", Has<engine::ui::RectTransform>},
      {"Root/txtAddTip", Has<engine::ui::RectTransform>},
      {"xuanzebiao/Tianshi", Has<engine::ui::RectTransform>},
      {"xuanzebiao/Emo", Has<engine::ui::RectTransform>},
      {"Root/txtChooseTip", Has<engine::ui::Text>},
  };
  for (const Element& e : elements) EXPECT_TRUE(e.has(win, e.path)) << e.path;
  EXPECT_EQ(win->GetTransform()->Find("Root/key_0")->ChildCount(), 3) << "one icon per key a player can hold";
  // The steering area sits below every control, so their presses never steer.
  EXPECT_EQ(win->GetTransform()->Find("imgCtrl")->GetSiblingIndex(), 0);

  // The bars fill from the middle outwards: the angel one rightwards, the demon one leftwards.
  auto* angel = win->GetTransform()->Find("Root/nengliang_icon/imgFillAngel")->GetGameObject()->GetComponent<engine::ui::Image>();
  auto* demon = win->GetTransform()->Find("Root/nengliang_icon/imgFillDemon")->GetGameObject()->GetComponent<engine::ui::Image>();
  for (auto* bar : {angel, demon}) {
    EXPECT_EQ(bar->type, engine::ui::ImageType::Filled);
    EXPECT_EQ(bar->fillMethod, engine::ui::FillMethod::Horizontal);
    EXPECT_EQ(bar->FillAmount(), 0) << "a run starts neutral";
  }
  // Origin 0 starts a horizontal fill at the left end and 1 at the right end. Equal origins would
  // make one of the bars grow towards the middle.
  EXPECT_EQ(angel->fillOrigin, 0);
  EXPECT_EQ(demon->fillOrigin, 1);

  // The argument true takes in inactive children, so sprites of parts that start hidden are
  // checked as well. Images without a sprite name are plain areas and are passed over.
  for (engine::ui::Image* image : win->GetComponentsInChildren<engine::ui::Image>(true))
    if (!image->Sprite().empty())
      EXPECT_TRUE(engine::Resources::Exists(image->Sprite(), engine::ResourceKind::Sprite)) << image->Sprite();
  // Building the window has to be silent: each captured line, whatever its level, fails the test
  // with its own text.
  for (const auto& line : log.Lines()) ADD_FAILURE() << line.text;
}

// No frame is ticked here, so the proxy's three references must already be set when Instantiate
// returns.
TEST_F(BattleTemplateTest, TheFlyingCoinCarriesItsProxyAndBothImages) {
  engine::GameObject* coin = engine::Templates::Instantiate("Prefab/Coin");
  ASSERT_NE(coin, nullptr);
  auto* proxy = coin->GetComponent<CoinProxy>();
  ASSERT_NE(proxy, nullptr);
  EXPECT_NE(proxy->rect, nullptr);
  EXPECT_NE(proxy->imgCoin, nullptr);
  EXPECT_NE(proxy->imgIcon, nullptr);
}

}  // namespace
}  // namespace game
