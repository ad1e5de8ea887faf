/*
 * Checks the parts built on top of the layout: the order in which root canvases are listed,
 * windows made from JSON templates, sprite lookup in Image, and tweens that drive user-interface
 * components. Objects are made in the shared world, and time moves only when a test ticks the
 * frame loop through Frames(). Rects are in screen pixels, as in the RectTransform tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/template/Template.h"
#include "engine/template/Templates.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweenTo.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/TempAssets.h"

namespace uitest {
namespace {

class WidgetTest : public UiFixture {
 protected:
  // The base clean-up makes no call to Tweens, so they are dropped here first, while the
  // components they drive still exist.
  void TearDown() override {
    Tweens::Clear();
    UiFixture::TearDown();
  }
  // A quarter of a second is exact in binary, so a tween of 0.5 s is half done after one frame and
  // complete after two.
  static void Frames(int count) {
    for (int i = 0; i < count; ++i) FrameLoop::Get().Tick(0.25f);
  }
};

// The canvases are made out of sorting order on purpose. tipCanvas and modalCanvas share order 2,
// so their place under UIRoot decides between them, and a deactivated canvas drops out of the
// list.
TEST_F(WidgetTest, RootCanvasesComeInSortingOrderThenHierarchyOrder) {
  GameObject* root = GameObject::Create("UIRoot");
  MakeCanvas("systemCanvas", 3, root->GetTransform());
  GameObject* normal = MakeCanvas("normalCanvas", 0, root->GetTransform());
  MakeCanvas("tipCanvas", 2, root->GetTransform());
  GameObject* modal = MakeCanvas("modalCanvas", 2, root->GetTransform());
  MakeCanvas("nested", 99, normal->GetTransform());  // part of the normal canvas, not a root
  std::vector<std::string> names;
  for (Canvas* c : Canvas::RootCanvases()) names.push_back(c->Name());
  EXPECT_EQ(names, (std::vector<std::string>{"normalCanvas", "tipCanvas", "modalCanvas", "systemCanvas"}));
  modal->SetActive(false);
  EXPECT_EQ(Canvas::RootCanvases().size(), 3u);
}

// Canvases of one sorting order in different branches and at different
// depths, made in an order unlike the hierarchy's; then a branch moved.
TEST_F(WidgetTest, RootCanvasesOfOneOrderFollowTheHierarchyAcrossBranchesAndDepths) {
  GameObject* first = GameObject::Create("First");
  GameObject* second = GameObject::Create("Second");
  // Middle becomes First's first child, so a depth-first walk reaches deepInFirst before inFirst,
  // although it lies deeper. atTheRoot comes last of its order because its object was made after
  // First and Second.
  GameObject* deep = GameObject::Create("Deep", GameObject::Create("Middle", first->GetTransform())->GetTransform());
  MakeCanvas("inSecond", 1, second->GetTransform());
  MakeCanvas("atTheRoot", 1);
  MakeCanvas("deepInFirst", 1, deep->GetTransform());
  MakeCanvas("inFirst", 1, first->GetTransform());
  MakeCanvas("below", 0, second->GetTransform());
  auto names = [] {
    std::vector<std::string> out;
    for (Canvas* c : Canvas::RootCanvases()) out.push_back(c->Name());
    return out;
  };
  EXPECT_EQ(names(), (std::vector<std::string>{"below", "deepInFirst", "inFirst", "inSecond", "atTheRoot"}));
  second->GetTransform()->SetAsFirstSibling();
  EXPECT_EQ(names(), (std::vector<std::string>{"below", "inSecond", "deepInFirst", "inFirst", "atTheRoot"}));
  // Deep joins Second as its last child, behind inSecond. The list therefore reads the same as
  // before the move, and only the next step, making Deep the first sibling, puts deepInFirst
  // ahead.
  deep->GetTransform()->SetParent(second->GetTransform());
  EXPECT_EQ(names(), (std::vector<std::string>{"below", "inSecond", "deepInFirst", "inFirst", "atTheRoot"}));
  deep->GetTransform()->SetAsFirstSibling();
  EXPECT_EQ(names(), (std::vector<std::string>{"below", "deepInFirst", "inSecond", "inFirst", "atTheRoot"}));
}

// The window is instantiated without a parent and gets its final rect from the canvas: btnStart
// starts at 540 - 200 = 340, and Tip at 1080 - 20 - 100 = 960 and 2340 - 20 - 100 = 2220.
// btnStart's plain position of (5, 5) must give way to its anchoredPosition. In the colour, CC is
// 204 / 255 = 0.8, and a missing alpha means opaque.
TEST_F(WidgetTest, AWindowTemplateIsPlacedByItsAnchorsOnceSortedIntoACanvas) {
  GameObject* canvas = MakeCanvas("normalCanvas");
  auto tmpl = Template::FromJson(nlohmann::json::parse(R"J({
    "name": "Win_MainWindow",
    "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
                   {"type": "CanvasGroup"}],
    "children": [
      {"name": "Root", "components": [{"type": "RectTransform",
          "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}],
       "children": [
         {"name": "btnStart", "position": [5, 5, 0],
          "components": [{"type": "RectTransform", "fields": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0],
                            "pivot": [0.5, 0], "anchoredPosition": [0, 200], "sizeDelta": [400, 150]}},
                         {"type": "Image", "fields": {"sprite": "Atlas/UI/btn", "color": "FFCC00"}},
                         {"type": "Button"}]},
         {"name": "Tip", "active": false,
          "components": [{"type": "RectTransform", "fields": {"anchorMin": [1, 1], "anchorMax": [1, 1],
                            "pivot": [1, 1], "anchoredPosition": [-20, -20], "sizeDelta": [100, 100]}},
                         {"type": "Text", "fields": {"text": "hi", "alignment": "UpperLeft", "fontSize": 30}}]}]}]})J"));
  Screen::SetSize(1080, 2340);
  GameObject* window = Templates::Instantiate(*tmpl);
  ASSERT_NE(window, nullptr);
  window->GetTransform()->SetParent(canvas->GetTransform(), false);
  Transform* start = window->GetTransform()->Find("Root/btnStart");
  Transform* tip = window->GetTransform()->Find("Root/Tip");
  ExpectRect(RT(start->GetGameObject())->ScreenRect(), {340, 200, 400, 150}, "btnStart");
  ExpectRect(RT(tip->GetGameObject())->ScreenRect(), {960, 2220, 100, 100}, "the inactive tip");
  EXPECT_EQ(start->GetGameObject()->GetComponent<Image>()->color, (Color{1, 0.8f, 0, 1}));
  EXPECT_EQ(tip->GetGameObject()->GetComponent<Text>()->alignment, TextAnchor::UpperLeft);

  // A copy of a moved element starts where the element is.
  start->SetLocalPosition(start->LocalPosition() + Vec3(100, 0, 0));
  // The copy must take the moved position, 340 + 100 = 440, and not the one in the template.
  GameObject* copy = Templates::Clone(*start->GetGameObject(), start->Parent());
  ExpectRect(RT(copy)->ScreenRect(), {440, 200, 400, 150}, "the copy");
}

// Sprites are named without the file extension, so the .png written here answers to
// Atlas/UI/jinbi_1.
TEST_F(WidgetTest, ASpriteThatDoesNotExistIsLoggedAndCleared) {
  test::TempAssets assets;
  assets.Write("Atlas/UI/jinbi_1.png", "not checked here");
  GameObject* go = GameObject::Create("imgCoin");
  auto* image = go->AddComponent<Image>();
  LogCapture log;
  image->SetSprite("Atlas/UI/jinbi_1");
  EXPECT_EQ(image->sprite, "Atlas/UI/jinbi_1");
  image->SetSprite("Atlas/UI/jinbi_9");
  EXPECT_EQ(image->sprite, "");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Image: no sprite \"Atlas/UI/jinbi_9\" for imgCoin"));
  image->SetSprite("");
  // The one line is the warning for jinbi_9, so setting a sprite that exists logs nothing.
  EXPECT_EQ(log.Lines().size(), 1u);
  {
    // Found once under one root says nothing of another.
    test::TempAssets other;
    image->SetSprite("Atlas/UI/jinbi_1");
    EXPECT_EQ(image->sprite, "");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Image: no sprite \"Atlas/UI/jinbi_1\" for imgCoin"));
  }
}

// After one frame the fill is halfway to 0.6, and the group's alpha has lost a quarter of its
// one-second fade. The text's fade keeps the default ease, so only its end value is checked.
TEST_F(WidgetTest, FadesAndFillsRunToTheirEndAndStopWithTheirComponent) {
  GameObject* go = GameObject::Create("imgFillAngel");
  auto* image = go->AddComponent<Image>();
  auto* text = go->AddComponent<Text>();
  auto* group = go->AddComponent<CanvasGroup>();
  image->type = ImageType::Filled;
  image->fillAmount = 0;
  UiTweenTo::Fill(image, 0.6f, 0.5f).SetEase(Ease::Linear);
  UiTweenTo::Fade(group, 0, 1.0f).SetEase(Ease::Linear);
  UiTweenTo::Fade(text, 0.5f, 0.5f);
  Frames(1);
  EXPECT_NEAR(image->fillAmount, 0.3f, 1e-5f);
  EXPECT_NEAR(group->alpha, 0.75f, 1e-5f);
  Frames(1);
  EXPECT_NEAR(image->fillAmount, 0.6f, 1e-5f);
  EXPECT_NEAR(text->color.a, 0.5f, 1e-5f);
  UiTweenTo::Fill(image, 2.0f, 0.25f);  // past full is held at full
  Frames(1);
  EXPECT_FLOAT_EQ(image->fillAmount, 1.0f);

  // 0.75 s have passed, so the group's one-second fade is the only tween still running when its
  // object goes.
  GameObject::Destroy(go);
  Frames(3);  // the group's fade ends silently with its object
  EXPECT_EQ(Tweens::Count(), 0);
  // The cast picks the CanvasGroup overload, which a bare nullptr would leave ambiguous. A null
  // target gives back a tween that tests false.
  EXPECT_FALSE(UiTweenTo::Fade(static_cast<CanvasGroup*>(nullptr), 1, 1));
}

}  // namespace
}  // namespace uitest
