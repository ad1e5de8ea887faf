/*
 * Presses, drags, taps and types on a small two-canvas scene and checks which element answers. The
 * fixture's SetUp builds the scene afresh for each test; the button adds to clicks, and the
 * full-screen area behind it writes its pointer events to steer.events as strings. Reading both
 * shows who took a press: an empty list with an unchanged count means something swallowed it. Taps
 * go in either by screen position, where whatever is on top answers, or by element path, where the
 * lookup and the landing are checked apart.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace uitest {
namespace {

// Writes down every pointer event a trigger receives, with its position and delta.
struct TriggerRecorder {
  std::vector<std::string> events;
  // The listeners keep a pointer to this recorder, so it must neither move nor die while the
  // trigger can still fire.
  void Attach(EventTrigger* trigger) {
    const std::pair<EventTriggerType, const char*> kinds[] = {
        {EventTriggerType::PointerDown, "down"}, {EventTriggerType::PointerUp, "up"},
        {EventTriggerType::PointerClick, "click"}, {EventTriggerType::BeginDrag, "begin"},
        {EventTriggerType::Drag, "drag"}, {EventTriggerType::EndDrag, "end"}};
    // The name is copied into a string of the lambda's own: the loop's binding is gone by the time
    // an event arrives, and C++17 does not let a lambda capture a structured binding by its plain
    // name.
    for (auto [type, name] : kinds)
      trigger->AddListener(type, [this, name = std::string(name)](const PointerEventData& d) {
        events.push_back(name + " " + Str(d.position) + " d" + Str(d.delta) + " from" + Str(d.pressPosition));
      });
  }
  // Casting cuts the fraction off, so 20.9 would read as 20; the tests keep to whole coordinates
  // to make the strings exact.
  static std::string Str(Vec2 v) {
    return "(" + std::to_string(static_cast<int>(v.x)) + "," + std::to_string(static_cast<int>(v.y)) + ")";
  }
};

// The battle screen in small: a full-screen steering area under the HUD, a
// button on top of it at (540, 1760), and a modal canvas above both.
class EventSystemTest : public UiFixture {
 protected:
  // The base SetUp has to come first: it clears the world and sets the screen to 1080 x 1920,
  // which the positions below count on.
  void SetUp() override {
    UiFixture::SetUp();
    GameObject* root = GameObject::Create("UIRoot");
    normal = MakeCanvas("normalCanvas", 0, root->GetTransform());
    modal = MakeCanvas("modalCanvas", 1, root->GetTransform());
    window = MakeFull("Win_BattleWindow", normal);
    GameObject* ctrl = MakeFull("imgCtrl", window);
    ctrl->AddComponent<Image>()->color = Color::Clear();
    steering = ctrl->AddComponent<EventTrigger>();
    steer.Attach(steering);
    // As a later sibling of imgCtrl this layer lies above it. It has no graphic of its own, so
    // presses beside the button still reach the steering area.
    GameObject* hud = MakeFull("Root", window);
    // Anchor and pivot are both at the top centre, so the top edge is at 1920 - 100 = 1820. With a
    // size of 300 x 120 the button covers x 390 to 690 and y 1700 to 1820, and its centre is
    // onButton.
    GameObject* level = MakeRect("txtLevel", hud, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -100}, {300, 120});
    level->AddComponent<Image>();
    button = level->AddComponent<Button>();
    button->onClick.AddListener([this] { ++clicks; });
    GameObject* label = MakeFull("Text", level);
    label->AddComponent<Text>()->text = "Level 1";
  }

  EventSystem& events = EventSystem::Get();
  GameObject* normal = nullptr;
  GameObject* modal = nullptr;
  GameObject* window = nullptr;
  EventTrigger* steering = nullptr;
  Button* button = nullptr;
  TriggerRecorder steer;
  int clicks = 0;
  const Vec2 onButton{540, 1760};
};

TEST_F(EventSystemTest, AButtonAboveTheSteeringAreaTakesTheTapAndTheAreaGetsNothing) {
  EXPECT_EQ(events.Raycast(onButton)->Name(), "Text");  // the label is on top; its button takes the press
  events.TapAt(onButton);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(steer.events.empty());
}

TEST_F(EventSystemTest, DragsAwayFromTheButtonReachTheSteeringAreaWithTheirDeltas) {
  events.PointerDown({300, 500});
  events.PointerMove({305, 500});  // within the drag threshold: no drag yet
  // This point is 30 from the press and passes the threshold. One move then yields both begin and
  // drag, and their delta of 25 counts from the last move at 305, not from the press at 300.
  events.PointerMove({330, 500});
  events.PointerMove({350, 510});
  events.PointerUp({350, 510});
  // The release is still over the area, so a click comes even after a drag, between up and end.
  EXPECT_EQ(steer.events, (std::vector<std::string>{
                              "down (300,500) d(0,0) from(300,500)",
                              "begin (330,500) d(25,0) from(300,500)",
                              "drag (330,500) d(25,0) from(300,500)",
                              "drag (350,510) d(20,10) from(300,500)",
                              "up (350,510) d(0,0) from(300,500)",
                              "click (350,510) d(0,0) from(300,500)",
                              "end (350,510) d(0,0) from(300,500)",
                          }));
  EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, ADragThatEndsOverTheButtonStaysWithTheSteeringArea) {
  // 200 below the button's bottom edge, so the press belongs to the steering area; the single move
  // of 260 up to the button is enough to start a drag.
  events.PointerDown({540, 1500});
  events.PointerMove(onButton);
  events.PointerUp(onButton);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(steer.events, (std::vector<std::string>{
                              "down (540,1500) d(0,0) from(540,1500)",
                              "begin (540,1760) d(0,260) from(540,1500)",
                              "drag (540,1760) d(0,260) from(540,1500)",
                              "up (540,1760) d(0,0) from(540,1500)",
                              "end (540,1760) d(0,0) from(540,1500)",
                          }));  // no click: the release is over the button, not over the area
}

TEST_F(EventSystemTest, APressOnTheButtonReleasedElsewhereIsNoClick) {
  events.PointerDown(onButton);
  EXPECT_TRUE(button->IsPressed());
  events.PointerUp({540, 300});
  EXPECT_FALSE(button->IsPressed());
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(steer.events.empty());  // the press was the button's, and the button has no drags
}

TEST_F(EventSystemTest, APressedButtonShrinksToItsPressedScaleAndComesBackOnReleaseOrWhenHidden) {
  button->pressedScale = 0.95f;
  engine::Transform* t = button->GetTransform();
  // A starting scale other than 1 shows that pressedScale multiplies the button's own scale: 2 *
  // 0.95 = 1.9, and z goes from 1 to 0.95. Coming back must therefore restore 2, 2, 1 and not 1,
  // 1, 1.
  t->SetLocalScale({2, 2, 1});
  events.PointerDown(onButton);
  EXPECT_FLOAT_EQ(t->LocalScale().x, 1.9f);
  EXPECT_FLOAT_EQ(t->LocalScale().z, 0.95f);
  events.PointerUp(onButton);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(t->LocalScale(), (engine::Vec3{2, 2, 1}));

  events.PointerDown(onButton);
  // No release is sent here; hiding alone has to undo the press, or the button would reappear
  // shrunk.
  button->GetGameObject()->SetActive(false);  // its window closed under the finger
  EXPECT_EQ(t->LocalScale(), (engine::Vec3{2, 2, 1}));
  EXPECT_FALSE(button->IsPressed());
}

TEST_F(EventSystemTest, ANonInteractableButtonIgnoresClicksAndStillCoversWhatIsBelow) {
  button->interactable = false;
  events.TapAt(onButton);
  EXPECT_EQ(clicks, 0);
  // The tap is swallowed, not handed on to the area underneath.
  EXPECT_TRUE(steer.events.empty());
  button->interactable = true;
  button->Click();
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, CanvasGroupsPassAlphaInteractableAndRaycastsDown) {
  auto* outer = window->AddComponent<CanvasGroup>();
  auto* inner = window->GetTransform()->Find("Root")->GetGameObject()->AddComponent<CanvasGroup>();
  outer->alpha = 0.5f;
  inner->alpha = 0.5f;
  // Nested groups multiply: 0.5 * 0.5 = 0.25. Once the inner group ignores its parents, its own
  // 0.5 is all that counts.
  EXPECT_FLOAT_EQ(CanvasGroup::EffectOn(button->GetGameObject()).alpha, 0.25f);
  inner->ignoreParentGroups = true;
  EXPECT_FLOAT_EQ(CanvasGroup::EffectOn(button->GetGameObject()).alpha, 0.5f);
  // Put back before the next check, which needs the outer group's interactable flag to reach the
  // button through the inner group.
  inner->ignoreParentGroups = false;

  outer->interactable = false;
  EXPECT_FALSE(button->IsInteractable());
  events.TapAt(onButton);
  EXPECT_EQ(clicks, 0);
  // Restored so that the missing click below can come from blocksRaycasts alone.
  outer->interactable = true;

  // A group that lets raycasts through: the tap falls to the steering area below.
  inner->blocksRaycasts = false;
  events.TapAt(onButton);
  EXPECT_EQ(clicks, 0);
  ASSERT_FALSE(steer.events.empty());
  EXPECT_EQ(steer.events.front(), "down (540,1760) d(0,0) from(540,1760)");
}

TEST_F(EventSystemTest, AnInvisibleImageOnAHigherCanvasCatchesPresses) {
  // The modal canvas has sorting order 1 against 0, so its mask lies over the button although the
  // two share no parent element.
  GameObject* mask = MakeFull("Mask", modal);
  mask->AddComponent<Image>()->color = Color::Clear();
  auto* close = mask->AddComponent<Button>();
  int closes = 0;
  close->onClick.AddListener([&] { ++closes; });
  events.TapAt(onButton);
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(clicks, 0);
  // The mask keeps its Button, but with no graphic to hit it the press goes through to the canvas
  // below.
  mask->GetComponent<Image>()->raycastTarget = false;
  events.TapAt(onButton);
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ListenersAreRemovedByIdByReceiverAndAllAtOnce) {
  std::vector<std::string> calls;
  // Its address identifies the receiver when listeners are removed; the value plays no part in
  // that.
  int screen = 0;  // stands for the screen object that owns the handlers
  int first = button->onClick.AddListener([&] { calls.push_back("first"); });
  button->onClick.AddListener(&screen, "OnBtnStartClick", [&] { calls.push_back("start"); });
  button->onClick.AddListener(&screen, "OnBtnStartClick", [&] { calls.push_back("start again"); });
  button->onClick.AddListener(&screen, "OnBtnShopClick", [&] { calls.push_back("shop"); });

  EXPECT_TRUE(button->onClick.RemoveListener(first));
  EXPECT_FALSE(button->onClick.RemoveListener(first));
  // Removing by receiver and name takes both listeners registered under that pair and returns how
  // many went; the shop handler of the same receiver stays.
  EXPECT_EQ(button->onClick.RemoveListener(&screen, "OnBtnStartClick"), 2);
  button->Click();
  EXPECT_EQ(calls, (std::vector<std::string>{"shop"}));
  // The listener from SetUp is still attached and counts this click. RemoveAllListeners then takes
  // it too, so the count stays at 1 after the second click.
  EXPECT_EQ(clicks, 1);

  button->onClick.RemoveAllListeners();
  button->Click();
  EXPECT_EQ(button->onClick.ListenerCount(), 0);
  EXPECT_EQ(clicks, 1);

  steering->RemoveAllListeners();
  steering->AddListener(EventTriggerType::Drag, &screen, "OnDrag", [&](const PointerEventData&) { ++screen; });
  // The event type is part of the match: the same receiver and name under another type removes
  // nothing.
  EXPECT_EQ(steering->RemoveListener(EventTriggerType::PointerDown, &screen, "OnDrag"), 0);
  EXPECT_EQ(steering->RemoveListener(EventTriggerType::Drag, &screen, "OnDrag"), 1);
}

TEST_F(EventSystemTest, AListenerRemovedDuringAClickDoesNotRunAndOneAddedWaits) {
  std::vector<std::string> calls;
  int second = 0;
  button->onClick.AddListener([&] {
    calls.push_back("first");
    // second is captured by reference because its id exists only after the next AddListener, yet
    // it is set before the click runs this.
    button->onClick.RemoveListener(second);
    button->onClick.AddListener([&] { calls.push_back("added"); });
  });
  second = button->onClick.AddListener([&] { calls.push_back("second"); });
  button->Click();
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
}

TEST_F(EventSystemTest, TapByPathFindsTheElementUnderAnyCanvas) {
  EXPECT_FALSE(events.Tap("Win_BattleWindow/txtLevel"));  // each step looks at direct children only
  EXPECT_TRUE(events.Tap("Win_BattleWindow/Root/txtLevel"));
  EXPECT_TRUE(events.Tap("normalCanvas/Win_BattleWindow/Root/txtLevel"));
  // One click for each of the two paths that were found; the failed one pressed nothing.
  EXPECT_EQ(clicks, 2);
}

// The same path under two canvases: the top-most canvas that shows it answers,
// whatever order the canvases were made and enabled in.
TEST_F(EventSystemTest, APathUnderTwoCanvasesNamesTheElementOfTheTopOne) {
  GameObject* tip = MakeCanvas("tipCanvas", 2);  // made last, on top
  GameObject* copy = MakeFull("Root", MakeFull("Win_BattleWindow", modal));
  GameObject* onTip = MakeFull("Root", MakeFull("Win_BattleWindow", tip));
  GameObject* original = window->GetTransform()->Find("Root")->GetGameObject();
  auto find = [&](std::string_view path) { return events.FindElement(path); };
  EXPECT_EQ(find("Win_BattleWindow/Root"), onTip) << "all three show it";
  // The orders are now modal 1, normal 0, tip -1, so the modal canvas's copy is the top one.
  tip->GetComponent<Canvas>()->sortingOrder = -1;
  EXPECT_EQ(find("Win_BattleWindow/Root"), copy) << "the tip canvas sorted to the bottom";
  modal->SetActive(false);
  EXPECT_EQ(find("Win_BattleWindow/Root"), original) << "the modal canvas hidden";
  // With the modal canvas hidden, tip at -1 now beats normal at -2.
  normal->GetComponent<Canvas>()->sortingOrder = -2;
  EXPECT_EQ(find("Win_BattleWindow/Root"), onTip) << "the normal canvas sorted below the tip canvas";
  modal->SetActive(true);
  copy->SetActive(false);
  EXPECT_EQ(find("Win_BattleWindow/Root"), onTip) << "the modal canvas's copy hidden";
  EXPECT_EQ(find("normalCanvas/Win_BattleWindow/Root"), original) << "a canvas named first";
  // Naming the canvas confines the search to it: a hidden copy gives null and no other canvas
  // steps in.
  EXPECT_EQ(find("modalCanvas/Win_BattleWindow/Root"), nullptr) << "a canvas named first whose copy is hidden";
  EXPECT_EQ(find("Win_BattleWindow/Nothing"), nullptr);
}

TEST_F(EventSystemTest, TapByPathLogsAMissingOrHiddenElement) {
  LogCapture log;
  EXPECT_FALSE(events.Tap("Win_MainWindow/Root/btnStart"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "EventSystem: no element to tap at Win_MainWindow/Root/btnStart"));
  // A hidden element is treated like a missing one: same result, same warning.
  window->SetActive(false);
  EXPECT_FALSE(events.Tap("Win_BattleWindow/Root/txtLevel"));
  EXPECT_TRUE(log.Contains("EventSystem: no element to tap at Win_BattleWindow/Root/txtLevel"));
  EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, TapByPathGoesThroughWhateverCoversTheElement) {
  LogCapture log;
  GameObject* mask = MakeFull("Mask", modal);
  mask->AddComponent<Image>();
  // True means that the element was found, not that it was clicked. The press goes in at its
  // position and the mask on the higher canvas takes it, which the warning reports.
  EXPECT_TRUE(events.Tap("Win_BattleWindow/Root/txtLevel"));
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "EventSystem: the tap at Win_BattleWindow/Root/txtLevel landed on Mask"));
}

TEST_F(EventSystemTest, AnInputFieldTakesTypedTextWhileFocused) {
  // Centred on the screen, the field covers x 340 to 740 and y 910 to 1010; (540, 960) is its
  // middle and (100, 100) lies outside.
  GameObject* go = MakeRect("InputWalk", window, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 100});
  go->AddComponent<Image>();
  GameObject* shown = MakeFull("Text", go);
  auto* text = shown->AddComponent<Text>();
  GameObject* hint = MakeFull("Placeholder", go);
  auto* placeholder = hint->AddComponent<Text>();
  auto* field = go->AddComponent<InputField>();
  field->contentType = ContentType::DecimalNumber;
  std::vector<std::string> changes, ends;
  field->onValueChanged.AddListener([&](const std::string& s) { changes.push_back(s); });
  field->onEndEdit.AddListener([&](const std::string& s) { ends.push_back(s); });

  events.TypeText("9");  // nothing is focused yet
  EXPECT_EQ(field->GetText(), "");
  events.TapAt({540, 960});
  EXPECT_TRUE(field->IsFocused());
  // A decimal field drops characters that do not fit: the x goes, and so does the second point,
  // which leaves 3.5.
  events.TypeText("3.x5.");
  EXPECT_EQ(field->GetText(), "3.5");
  EXPECT_EQ(text->text, "3.5");
  EXPECT_FALSE(placeholder->Enabled());
  // Backspace turns 3.5 into "3.", and Enter hands that text over as it is, with the trailing
  // point.
  events.PressKey(Key::Backspace);
  events.PressKey(Key::Enter);
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(changes, (std::vector<std::string>{"3.5", "3."}));  // once per typed text
  EXPECT_EQ(ends, (std::vector<std::string>{"3."}));

  // A press elsewhere ends the edit too.
  events.TapAt({540, 960});
  events.TapAt({100, 100});
  // The second edit ended without a keystroke, and onEndEdit still reports the unchanged text.
  EXPECT_EQ(ends, (std::vector<std::string>{"3.", "3."}));
  EXPECT_EQ(events.Focused(), nullptr);
}

}  // namespace
}  // namespace uitest
