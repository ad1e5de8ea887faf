// One meaning for left and right: every window the generators write puts each
// side's things on that side's edge of the one side table, "ui/SideLayout",
// which the battle screen and the shop read as well (their own tests check that).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "game/ui/SideLayout.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// RUNNER_TEST_DIR is the tests directory, so its parent is the root that "assets/ui" is resolved
// against below.
const fs::path REPO = fs::path(RUNNER_TEST_DIR).parent_path();

// Walks down the "children" arrays one name at a time and gives null at the first name not found.
// The search starts below the node passed in, whose own name is not compared: "Root/btnAngel"
// looks for "Root" among its children, then for "btnAngel" among Root's. The result points into
// the caller's json, which must outlive it.
const nlohmann::json* Child(const nlohmann::json& node, const std::string& path) {
  const nlohmann::json* at = &node;
  size_t from = 0;
  // With <= a path ending in a slash still gets one more round, which looks for a child with an
  // empty name.
  while (from <= path.size()) {
    const size_t slash = path.find('/', from);
    const std::string name = path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
    const nlohmann::json* next = nullptr;
    // The loop does not stop at a match, so among siblings of the same name the last one wins.
    if (at->contains("children"))
      for (const auto& child : at->at("children"))
        if (child.value("name", "") == name) next = &child;
    if (!next) return nullptr;
    at = next;
    if (slash == std::string::npos) break;
    from = slash + 1;
  }
  return at;
}

// Gives the "fields" of the first component of that type, again as a pointer into the node, or
// null when there is none.
const nlohmann::json* Fields(const nlohmann::json& node, const char* type) {
  if (!node.contains("components")) return nullptr;
  for (const auto& c : node.at("components"))
    if (c.value("type", "") == type) return &c.at("fields");
  return nullptr;
}

// Which field shows the side: the anchor's x, the sign of the position's x, or the end an image
// fills from.
enum class Check { Corner, X, FillOrigin };

struct Case {
  const char* file;
  const char* path;
  bool angel;
  Check check;
};

TEST(SideLayout, EveryWindowPutsEachSidesThingsOnItsEdgeOfTheSideTable) {
  // The cases below compare only with SideLayout, so they would follow it if both sides were
  // swapped; this line pins the direction itself.
  ASSERT_EQ(SideLayout::AngelX(), -1) << "the art direction: angel on the left";
  const Case cases[] = {
      {"Win_MainWindow.json", "Root/imgAngelCoinBg", true, Check::Corner},
      {"Win_MainWindow.json", "Root/imgDemonCoinBg", false, Check::Corner},
      {"Win_MainWindow.json", "Root/btnAngelAd", true, Check::Corner},
      {"Win_MainWindow.json", "Root/btnDemonAd", false, Check::Corner},
      {"Win_BattleWindow.json", "Root/imgAngelCoinBg", true, Check::Corner},
      {"Win_BattleWindow.json", "Root/imgDemonCoinBg", false, Check::Corner},
      {"Win_BattleWindow.json", "Root/nengliang_icon/imgFillAngel", true, Check::FillOrigin},
      {"Win_BattleWindow.json", "Root/nengliang_icon/imgFillDemon", false, Check::FillOrigin},
      {"Win_BattleWindow.json", "Root/nengliang_icon/imgAngelIcon", true, Check::Corner},
      {"Win_BattleWindow.json", "Root/nengliang_icon/imgDemonIcon", false, Check::Corner},
      {"Win_GameOverWindow.json", "Root/imgAngelCoinBg", true, Check::Corner},
      {"Win_GameOverWindow.json", "Root/imgDemonCoinBg", false, Check::Corner},
      {"Win_ShopWindow.json", "Root/btnAngel", true, Check::X},
      {"Win_ShopWindow.json", "Root/btnDemon", false, Check::X},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.path);
    std::ifstream in(REPO / "assets/ui" / c.file);
    // A failed ASSERT leaves the whole test, so later cases do not run, while a failed EXPECT lets
    // them go on.
    ASSERT_TRUE(in);
    const nlohmann::json window = nlohmann::json::parse(in);
    const nlohmann::json* node = Child(window, c.path);
    ASSERT_NE(node, nullptr);
    const int edge = SideLayout::X(c.angel);
    switch (c.check) {
      case Check::Corner: {
        const nlohmann::json* rect = Fields(*node, "RectTransform");
        ASSERT_NE(rect, nullptr);
        // Exact comparison works because 0 and 1 have exact float values.
        EXPECT_EQ(rect->at("anchorMin")[0].get<float>(), edge < 0 ? 0.0f : 1.0f);
        break;
      }
      case Check::X: {
        const nlohmann::json* rect = Fields(*node, "RectTransform");
        ASSERT_NE(rect, nullptr);
        // An x of exactly 0 counts as the right side.
        EXPECT_EQ(rect->at("anchoredPosition")[0].get<float>() < 0, edge < 0);
        break;
      }
      case Check::FillOrigin: {
        // A left-hand half fills from its right end, the middle of the bar, outwards.
        const nlohmann::json* image = Fields(*node, "Image");
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->at("fillOrigin").get<int>(), edge < 0 ? 1 : 0);
        break;
      }
    }
  }
}

}  // namespace
}  // namespace game
