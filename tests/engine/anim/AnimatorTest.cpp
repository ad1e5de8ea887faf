/*
 * Drives an Animator over a small bone tree and checks its graph: triggers, conditions, exit
 * times, state time, and the poses that clips give the bones. Most tests load a graph through Use,
 * set parameters or call Play, and then move time on in one of two ways. Frames runs the world's
 * whole loop at 1/60 s and poses bones only while the world is drawn; Advance moves the animator
 * by any step and poses them at once. The world starts undrawn, so tests that read a pose use
 * Advance or switch drawing on and off again. The last two tests check the loading of graphs
 * alone.
 */
#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/TempAssets.h"

using namespace engine;

namespace {

// The step of the fixture's Frames, so expected times can be written as a number of frames.
constexpr float FRAME = 1.0f / 60.0f;

// A small figure: Idle, Walk (legs and arms swing), Bow (plays once, then back
// to Idle), Hover, and states reached through int, float and bool conditions.
const char* FIGURE = R"({
  "parameters": [
    {"name": "Walk", "type": "trigger"}, {"name": "Idle", "type": "trigger"}, {"name": "Bow", "type": "trigger"},
    {"name": "WalkDir", "type": "int"}, {"name": "FlySpeed", "type": "float"}, {"name": "Fly", "type": "bool"},
    {"name": "WalkSpeed", "type": "float", "default": 1}
  ],
  "defaultState": "Idle",
  "states": [
    {"name": "Idle", "clip": {"kind": "idle"}},
    {"name": "Walk", "speedParameter": "WalkSpeed",
     "clip": {"kind": "walk", "length": 1, "amplitude": 30,
              "leftLeg": "Hips/L Thigh", "rightLeg": "Hips/R Thigh", "leftArm": "L Arm", "rightArm": "R Arm"}},
    {"name": "Bow", "clip": {"kind": "bow", "length": 0.5, "bone": "Hips"}},
    {"name": "Hover", "clip": {"kind": "hover", "length": 1, "amplitude": 0.5, "bone": "Hips"}},
    {"name": "Slide", "clip": {"kind": "keys", "length": 2, "keys": [
      {"time": 0, "bone": "Hips", "position": [0, 0, 0]},
      {"time": 2, "bone": "Hips", "position": [4, 0, 2]}]}}
  ],
  "transitions": [
    {"from": "Any", "to": "Idle", "conditions": [{"parameter": "Idle"}]},
    {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "Walk"}]},
    {"from": "Idle", "to": "Bow", "conditions": [{"parameter": "Bow"}]},
    {"from": "Bow", "to": "Idle", "exitTime": 1}
  ]
})";

// The legs hang under Hips and the arms under the root, which is why the clips name "Hips/L Thigh"
// but plain "L Arm": a bone's path starts below the animator's object.
class AnimatorTest : public engine::test::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    root = GameObject::Create("Player");
    hips = GameObject::Create("Hips", root->GetTransform())->GetTransform();
    leftLeg = GameObject::Create("L Thigh", hips)->GetTransform();
    rightLeg = GameObject::Create("R Thigh", hips)->GetTransform();
    leftArm = GameObject::Create("L Arm", root->GetTransform())->GetTransform();
    GameObject::Create("R Arm", root->GetTransform());
    // A rest height other than 0 shows whether a clip moves the bone around its rest place or
    // around the origin.
    hips->SetLocalPosition({0, 1, 0});
    // The animator starts without a controller; a test sets one with Use or through the controller
    // field, or goes without.
    animator = root->AddComponent<Animator>();
  }

  // Replaces the whole graph, so parameters and state start afresh; the tests that loop over cases
  // rely on it.
  void Use(const std::string& text) { animator->SetController(AnimatorController::FromText(text, "test")); }
  // Hides the base fixture's version to fix the step at FRAME.
  static void Frames(int n) { SceneFixture::Frames(n, FRAME); }

  GameObject* root = nullptr;
  Transform* hips = nullptr;
  Transform* leftLeg = nullptr;
  Transform* rightLeg = nullptr;
  Transform* leftArm = nullptr;
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, StartsInTheDefaultState) {
  Use(FIGURE);
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, ATriggerMovesTheGraphInTheSameFrameAndIsConsumedOnce) {
  Use(FIGURE);
  animator->SetTrigger("Walk");
  EXPECT_TRUE(animator->IsTriggerSet("Walk"));
  Frames(1);
  EXPECT_EQ(animator->CurrentStateName(), "Walk");
  EXPECT_FALSE(animator->IsTriggerSet("Walk"));

  // Back to Idle; the consumed Walk trigger does not fire again.
  animator->SetTrigger("Idle");
  // More than one frame, because a trigger left over would need the frame after the return to Idle
  // to fire.
  Frames(3);
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
}

// A trigger is used up only by the transition that takes it. Bow is set in Walk, outlives the move
// to Idle and fires from there one frame later.
TEST_F(AnimatorTest, ATriggerNoTransitionTakesStaysSetUntilOneDoesOrItIsReset) {
  Use(FIGURE);
  animator->SetTrigger("Walk");
  Frames(1);
  animator->SetTrigger("Bow");  // Walk has no way to Bow
  Frames(2);
  EXPECT_EQ(animator->CurrentStateName(), "Walk");
  EXPECT_TRUE(animator->IsTriggerSet("Bow"));

  animator->SetTrigger("Idle");
  Frames(1);
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
  Frames(1);
  EXPECT_EQ(animator->CurrentStateName(), "Bow");  // the waiting trigger fires now

  // Play jumps to a state without any transition, so it gets from Bow to Walk although the graph
  // has no such way.
  animator->Play("Walk");
  animator->SetTrigger("Bow");
  animator->ResetTrigger("Bow");
  animator->SetTrigger("Idle");
  // Idle is reached in the first frame; the other two would show a Bow trigger that had survived
  // the reset.
  Frames(3);
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
}

// From Walk only the way to Idle is open, and the Walk trigger waits. If the graph went on within
// the same frame it would be back in Walk after the first one and Idle would never be seen.
TEST_F(AnimatorTest, TwoTriggersInOneFrameTakeOneTransitionPerFrame) {
  Use(FIGURE);
  animator->Play("Walk");
  animator->SetTrigger("Idle");
  animator->SetTrigger("Walk");
  Frames(1);
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
  Frames(1);
  EXPECT_EQ(animator->CurrentStateName(), "Walk");
}

struct ConditionCase {
  const char* what;
  const char* type;       // parameter type
  const char* condition;  // the JSON condition on parameter "P"
  // Kept as a float for every type and converted when it is set: -1 becomes the integer -1, and
  // anything but 0 becomes true.
  float value;            // what the parameter is set to
  bool moves;
};

// The comparisons are strict, so the rows with equal values fail: 2 > 2, and 0.5 > 0.5, which a
// float holds exactly.
const ConditionCase CONDITION_CASES[] = {
    {"int equal holds", "int", R"("op": "==", "value": -1)", -1, true},
    {"int equal fails", "int", R"("op": "==", "value": -1)", 1, false},
    {"int not equal holds", "int", R"("op": "!=", "value": 0)", 2, true},
    {"int not equal fails", "int", R"("op": "!=", "value": 0)", 0, false},
    {"int greater holds", "int", R"("op": ">", "value": 2)", 3, true},
    {"int greater fails on equal", "int", R"("op": ">", "value": 2)", 2, false},
    {"int less holds", "int", R"("op": "<", "value": 0)", -1, true},
    {"float greater holds", "float", R"("op": ">", "value": 0.5)", 0.6f, true},
    {"float greater fails", "float", R"("op": ">", "value": 0.5)", 0.5f, false},
    {"float less holds", "float", R"("op": "<", "value": 0.5)", 0.25f, true},
    {"float less fails", "float", R"("op": "<", "value": 0.5)", 0.75f, false},
    {"bool true holds", "bool", R"("value": true)", 1, true},
    {"bool true fails", "bool", R"("value": true)", 0, false},
    {"bool false holds", "bool", R"("value": false)", 0, true},
    {"bool false fails", "bool", R"("value": false)", 1, false},
};

TEST_F(AnimatorTest, IntFloatAndBoolConditionsDecideTheTransition) {
  for (const ConditionCase& c : CONDITION_CASES) {
    SCOPED_TRACE(c.what);
    // The graph names no default state and starts in A, its first one. The condition's text is
    // pasted in after the parameter's name, so each row brings only its operator and value.
    std::string text = std::string(R"({"parameters": [{"name": "P", "type": ")") + c.type +
                       R"("}], "states": [{"name": "A"}, {"name": "B"}],
        "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "P", )" +
                       c.condition + "}]}]}";
    Use(text);
    // A slip in the pasted text gives no controller at all; stopping here keeps that apart from a
    // condition that failed.
    ASSERT_NE(animator->Controller(), nullptr);
    std::string type = c.type;
    if (type == "int") animator->SetInteger("P", static_cast<int>(c.value));
    if (type == "float") animator->SetFloat("P", c.value);
    if (type == "bool") animator->SetBool("P", c.value != 0);
    Frames(1);
    EXPECT_EQ(animator->CurrentStateName(), c.moves ? "B" : "A");
  }
}

// Frames in which nothing can fire leave the graph settled; whatever is set
// next must still move it in the frame it was set.
TEST_F(AnimatorTest, AGraphThatHasRestedStillMovesOnTheNextParameterOrState) {
  // The lambdas capture nothing, so they turn into plain function pointers.
  struct Case {
    const char* what;
    void (*set)(Animator&);
    const char* to;  // the state after the next frame
  };
  const Case cases[] = {
      {"a trigger", [](Animator& a) { a.SetTrigger("Go"); }, "ByTrigger"},
      {"an integer", [](Animator& a) { a.SetInteger("Lane", 2); }, "ByInteger"},
      {"a float", [](Animator& a) { a.SetFloat("Speed", 0.5f); }, "ByFloat"},
      {"a bool", [](Animator& a) { a.SetBool("Fly", true); }, "ByBool"},
      {"a played state with an exit time", [](Animator& a) { a.Play("Timed"); }, "Rest"},
  };
  const char* graph = R"({
    "parameters": [{"name": "Go", "type": "trigger"}, {"name": "Lane", "type": "int"},
                   {"name": "Speed", "type": "float"}, {"name": "Fly", "type": "bool"}],
    "defaultState": "Rest",
    "states": [{"name": "Rest"}, {"name": "ByTrigger"}, {"name": "ByInteger"}, {"name": "ByFloat"},
               {"name": "ByBool"}, {"name": "Timed", "clip": {"kind": "bow", "length": 0.05, "bone": "Hips"}}],
    "transitions": [
      {"from": "Rest", "to": "ByTrigger", "conditions": [{"parameter": "Go"}]},
      {"from": "Rest", "to": "ByInteger", "conditions": [{"parameter": "Lane", "op": "==", "value": 2}]},
      {"from": "Rest", "to": "ByFloat", "conditions": [{"parameter": "Speed", "op": ">", "value": 0.1}]},
      {"from": "Rest", "to": "ByBool", "conditions": [{"parameter": "Fly", "value": true}]},
      {"from": "Timed", "to": "Rest", "exitTime": 1}]})";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Use(graph);
    // Five frames with every parameter at its default, in which no way out of Rest opens, let the
    // graph settle.
    Frames(5);
    ASSERT_EQ(animator->CurrentStateName(), "Rest");
    c.set(*animator);
    // Timed lasts 0.05 s, which is three frames, so its exit is given four. Every other case has
    // to move within a single frame.
    Frames(c.to == std::string("Rest") ? 4 : 1);
    EXPECT_EQ(animator->CurrentStateName(), c.to);
  }
}

// WalkSpeed brings a default of 1 from the graph; a parameter without one starts at 0 or false.
TEST_F(AnimatorTest, ParametersReadBackWhatWasSetAndStartAtTheirDefaults) {
  Use(FIGURE);
  EXPECT_EQ(animator->GetFloat("WalkSpeed"), 1.0f);
  EXPECT_EQ(animator->GetInteger("WalkDir"), 0);
  EXPECT_FALSE(animator->GetBool("Fly"));
  animator->SetInteger("WalkDir", -1);
  animator->SetFloat("FlySpeed", 2.5f);
  animator->SetBool("Fly", true);
  EXPECT_EQ(animator->GetInteger("WalkDir"), -1);
  EXPECT_EQ(animator->GetFloat("FlySpeed"), 2.5f);
  EXPECT_TRUE(animator->GetBool("Fly"));
}

TEST_F(AnimatorTest, ExitTimeLeavesAStateAfterItsClipHasPlayed) {
  Use(FIGURE);
  animator->SetTrigger("Bow");
  // The frame that enters a state leaves its time at 0, so the 0.5 s of the bow are counted from
  // the next frame on.
  Frames(1);
  ASSERT_EQ(animator->CurrentStateName(), "Bow");
  Frames(24);  // 0.4 s of a 0.5 s bow
  EXPECT_EQ(animator->CurrentStateName(), "Bow");
  Frames(8);   // 0.533 s
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
}

// The swing follows a sine: at a quarter of the 1 s cycle it is at its full 30 degrees. The right
// leg is then at -30, which reads as 330 in Euler angles, and the left arm goes with the right
// leg.
TEST_F(AnimatorTest, TheWalkClipSwingsTheLegsAgainstEachOtherAndIdleRestoresThem) {
  Use(FIGURE);
  Quat rest = leftLeg->LocalRotation();
  animator->SetTrigger("Walk");
  // Enters Walk at time 0, so that the next step lands exactly on the quarter.
  Frames(1);
  animator->Advance(0.25f);  // a quarter cycle: full swing
  Vec3 left = math::ToEuler(leftLeg->LocalRotation());
  Vec3 right = math::ToEuler(rightLeg->LocalRotation());
  EXPECT_NEAR(left.x, 30.0f, 0.5f);
  EXPECT_NEAR(right.x, 330.0f, 0.5f);
  EXPECT_NEAR(math::ToEuler(leftArm->LocalRotation()).x, 330.0f, 0.5f);

  animator->SetTrigger("Idle");
  // This frame is not drawn, yet the legs are back at rest: leaving a state restores its bones as
  // part of the change.
  Frames(1);
  EXPECT_LT(math::Angle(leftLeg->LocalRotation(), rest), 0.01f);
}

// Parameters, waiting triggers and the state are all lost when the object is switched off.
TEST_F(AnimatorTest, DeactivationRestsTheBonesAndStartsTheGraphAfresh) {
  Use(FIGURE);
  Quat rest = leftLeg->LocalRotation();
  animator->SetInteger("WalkDir", 2);
  animator->SetTrigger("Walk");
  Frames(1);
  animator->Advance(0.25f);
  animator->SetTrigger("Bow");
  root->SetActive(false);
  // Checked with no frame in between, since the bones are put back in the deactivation itself.
  EXPECT_LT(math::Angle(leftLeg->LocalRotation(), rest), 0.01f);
  root->SetActive(true);
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
  EXPECT_EQ(animator->GetInteger("WalkDir"), 0);
  EXPECT_FALSE(animator->IsTriggerSet("Bow"));
}

// The bones have to be looked up anew after the object comes back, or the second walk would move
// nothing.
TEST_F(AnimatorTest, AfterADeactivationTheBonesAreFoundAgainAndDestructionMissesNone) {
  // Starts before the graph is loaded, so a failed lookup at any point of the test is caught.
  LogCapture log;
  Use(FIGURE);
  const Quat rest = leftLeg->LocalRotation();
  animator->SetTrigger("Walk");
  Frames(1);
  animator->Advance(0.25f);
  root->SetActive(false);
  root->SetActive(true);
  animator->SetTrigger("Walk");
  Frames(1);
  animator->Advance(0.25f);
  // The full swing is 30 degrees, so 10 leaves ample room and still rules out a leg at rest.
  EXPECT_GT(math::Angle(leftLeg->LocalRotation(), rest), 10.0f);
  // Children go before their parent: the animator's bones are gone when it is disabled.
  World::Get().Clear();
  for (const LogCapture::Line& line : log.Lines()) EXPECT_EQ(line.text.find("no bone"), std::string::npos) << line.text;
}

// The state's speed parameter and the animator's own speed multiply. First 0.5 s * 2 gives 1.0;
// then 2 * 0.5 is 1, so six frames add just their own length. The time is not wrapped at the
// clip's length of 1 s.
TEST_F(AnimatorTest, AFloatSpeedParameterScalesTheStateTime) {
  Use(FIGURE);
  animator->Play("Walk");
  animator->SetFloat("WalkSpeed", 2.0f);
  animator->Advance(0.5f);
  EXPECT_FLOAT_EQ(animator->CurrentStateTime(), 1.0f);
  animator->speed = 0.5f;
  Frames(6);
  EXPECT_NEAR(animator->CurrentStateTime(), 1.0f + 6 * FRAME, 1e-4f);
}

// Unseen and with nothing to wait for but a parameter, the graph leaves the
// late walk; its time still reads as if it had run every frame, and a write,
// a drawn scene or a played state brings it back in time for that frame.
TEST_F(AnimatorTest, ASettledUnseenGraphRestsAndWakesForAParameterOrADrawnScene) {
  Use(FIGURE);
  animator->SetTrigger("Walk");
  Frames(2);  // into Walk, then a frame that finds no way out
  EXPECT_TRUE(animator->Resting());
  Frames(10);
  // The entering frame leaves the time at 0, the second adds one frame and these add ten, although
  // the graph was resting.
  EXPECT_NEAR(animator->CurrentStateTime(), 11 * FRAME, 1e-5f);
  animator->SetFloat("WalkSpeed", 2.0f);
  EXPECT_FALSE(animator->Resting());
  Frames(1);
  // The one frame at double speed counts as two, and 11 + 2 = 13. The frames spent resting keep
  // the old speed, so their time has to be settled before the new value applies.
  EXPECT_NEAR(animator->CurrentStateTime(), 13 * FRAME, 1e-5f);
  EXPECT_TRUE(animator->Resting());
  animator->SetTrigger("Idle");
  Frames(1);
  EXPECT_EQ(animator->CurrentStateName(), "Idle");

  animator->Play("Hover");
  Frames(3);
  EXPECT_TRUE(animator->Resting());
  // Drawing needs a fresh pose every frame, so no graph may rest while it is on.
  World::Get().SetDrawing(true);
  EXPECT_FALSE(animator->Resting());
  Frames(1);  // the pose of the four frames' time, none counted twice
  EXPECT_NEAR(animator->CurrentStateTime(), 4 * FRAME, 1e-5f);
  // The rest height of 1 plus the bob of 0.5 at a time of four frames.
  EXPECT_NEAR(hips->LocalPosition().y, 1.0f + 0.5f * std::sin(2 * 3.14159265f * 4 * FRAME), 1e-4f);
  EXPECT_FALSE(animator->Resting());
  // The world is shared, and the tests after this one count on it being undrawn.
  World::Get().SetDrawing(false);
}

// At 0.25 s the sine is 1 and the hips stand at 1 + 0.5; at 0.75 s it is -1 and they stand at 1 -
// 0.5.
TEST_F(AnimatorTest, HoverBobsTheBoneAroundItsRestPosition) {
  Use(FIGURE);
  animator->Play("Hover");
  animator->Advance(0.25f);
  EXPECT_NEAR(hips->LocalPosition().y, 1.5f, 1e-4f);
  animator->Advance(0.5f);
  EXPECT_NEAR(hips->LocalPosition().y, 0.5f, 1e-4f);
  animator->Play("Idle");
  // Play restores the bones of the state it leaves at once, with no frame run.
  EXPECT_NEAR(hips->LocalPosition().y, 1.0f, 1e-5f);
}

// Frames of 1/60 s, each drawn or not: the graph's time runs on regardless,
// and the bones show the pose of that time on every drawn frame.
TEST_F(AnimatorTest, UnseenBonesHoldTheirPoseAndADrawnFrameTakesThePoseOfTheTimeReached) {
  struct Case {
    const char* name;
    std::vector<bool> drawn;
    float height;  // of the hovering hips after the last frame
  };
  // The height after a number of frames: five are a twelfth of the cycle, or 30 degrees, so 1 +
  // 0.5 * 0.5 = 1.25; two are 12 degrees, about 1.10.
  const auto hover = [](int frames) { return 1.0f + 0.5f * std::sin(2 * 3.14159265f * frames * FRAME); };
  const Case cases[] = {{"drawn throughout", {true, true, true, true, true}, hover(5)},
                        {"unseen throughout", {false, false, false, false, false}, 1.0f},
                        {"unseen, then drawn", {false, false, false, false, true}, hover(5)},
                        {"drawn, then unseen", {true, true, false, false, false}, hover(2)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Use(FIGURE);
    animator->Play("Hover");
    for (bool drawn : c.drawn) {
      World::Get().SetDrawing(drawn);
      Frames(1);
    }
    // The time is the same in every case, whichever frames were drawn; only the height differs.
    EXPECT_NEAR(animator->CurrentStateTime(), c.drawn.size() * FRAME, 1e-5f);
    EXPECT_NEAR(hips->LocalPosition().y, c.height, 1e-4f);
    // Puts the hips back at their rest height before the next case loads its graph, so no pose is
    // carried over.
    animator->Play("Idle");
  }
  World::Get().SetDrawing(false);
}

// The keys go from (0, 0, 0) to (4, 0, 2) in 2 s. After 0.5 s a quarter of the way is done, which
// gives x = 1 and z = 0.5.
TEST_F(AnimatorTest, AKeyClipInterpolatesLinearlyAndHoldsItsLastKey) {
  Use(FIGURE);
  animator->Play("Slide");
  animator->Advance(0.5f);
  EXPECT_NEAR(hips->LocalPosition().x, 1.0f, 1e-4f);
  EXPECT_NEAR(hips->LocalPosition().z, 0.5f, 1e-4f);
  animator->Advance(3.0f);  // past the end of a clip that does not loop
  EXPECT_NEAR(hips->LocalPosition().x, 4.0f, 1e-4f);
}

TEST_F(AnimatorTest, AnUnknownParameterOrStateIsLoggedOnceAndChangesNothing) {
  Use(FIGURE);
  // Starts after the graph is loaded, so the count of lines below covers only the calls that
  // follow.
  LogCapture log;
  animator->SetTrigger("Jump");
  animator->SetTrigger("Jump");
  // The name is known but the type is wrong. The call is refused and does not set the trigger, or
  // the frame below would move the graph to Walk.
  animator->SetFloat("Walk", 1.0f);
  animator->Play("Swim");
  animator->Play("Swim");
  EXPECT_EQ(log.Count("Animator Player: unknown parameter \"Jump\""), 1);
  EXPECT_EQ(log.Count("Animator Player: parameter \"Walk\" is a trigger, not a float"), 1);
  EXPECT_EQ(log.Count("Animator Player: no state \"Swim\""), 1);
  // Five calls, three lines: a repeated mistake is reported once, which keeps one made every frame
  // from flooding the log.
  EXPECT_EQ(log.Lines().size(), 3u);
  Frames(1);
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
}

// Every call works without a graph: the state's name is empty, numbers read 0, and setting a
// parameter only logs that it is unknown.
TEST_F(AnimatorTest, AnAnimatorWithoutAControllerAnswersDefaults) {
  LogCapture log;
  animator->SetTrigger("Walk");
  Frames(1);
  EXPECT_EQ(animator->CurrentStateName(), "");
  EXPECT_EQ(animator->GetInteger("WalkDir"), 0);
  EXPECT_TRUE(log.Contains("Animator Player: unknown parameter \"Walk\""));
}

TEST_F(AnimatorTest, AMissingBoneIsLoggedAndTheOtherBonesStillMove) {
  LogCapture log;
  // Length and amplitude are left out; the 30 degrees expected at 0.25 s fit a default cycle of 1
  // s and a swing of 30.
  Use(R"({"states": [{"name": "Walk", "clip": {"kind": "walk", "leftLeg": "Hips/L Thigh", "rightLeg": "Tail"}}]})");
  // Logged before any time has passed, since the bones are looked up when the state is entered.
  EXPECT_TRUE(log.Contains("Animator Player: no bone \"Tail\""));
  animator->Advance(0.25f);
  EXPECT_NEAR(math::ToEuler(leftLeg->LocalRotation()).x, 30.0f, 0.5f);
}

TEST_F(AnimatorTest, TheControllerFieldLoadsTheGraphFromTheResourcesOnFirstUse) {
  ::test::TempAssets assets;
  assets.Write("Anim/Player.json", FIGURE);

  // Setting the field loads nothing yet; SetTrigger is the first call to need the graph and brings
  // it in.
  animator->controller = "Anim/Player";
  animator->SetTrigger("Walk");
  Frames(1);
  EXPECT_EQ(animator->CurrentStateName(), "Walk");
  // The same object, not an equal one: the graph comes from the resources and is shared with
  // whoever loads that path.
  EXPECT_EQ(animator->Controller(), Resources::Load<AnimatorController>("Anim/Player").get());
  EXPECT_EQ(animator->Controller()->Source(), "Anim/Player");

  LogCapture log;
  animator->controller = "Anim/Nobody";
  // The new name is noticed on the next query. When it cannot be loaded the animator is left
  // without a graph and does not keep the old one.
  EXPECT_EQ(animator->CurrentStateName(), "");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Animator Player: cannot load controller Anim/Nobody"));
}

// A broken transition costs only itself: three of the four are dropped, each with its own reason,
// and the graph still loads.
TEST(AnimatorControllerTest, BrokenTransitionsAreLoggedAndLeftOut) {
  LogCapture log;
  auto graph = AnimatorController::FromText(R"({
    "parameters": [{"name": "Go", "type": "trigger"}],
    "states": [{"name": "A"}, {"name": "B"}],
    "transitions": [{"from": "A", "to": "C", "conditions": [{"parameter": "Go"}]},
                    {"from": "A", "to": "B"},
                    {"from": "A", "to": "B", "conditions": [{"parameter": "Stop"}]},
                    {"from": "A", "to": "B", "conditions": [{"parameter": "Go"}]}]})",
                                            "Anim/Test");
  ASSERT_NE(graph, nullptr);
  EXPECT_EQ(graph->Transitions().size(), 1u);
  // The message prints the transition from its parsed form, so its keys come in alphabetical order
  // and without spaces, unlike in the text above.
  EXPECT_TRUE(log.Contains(
      R"(AnimatorController Anim/Test: transition {"conditions":[{"parameter":"Go"}],"from":"A","to":"C"}: no state C)"));
  EXPECT_TRUE(log.Contains(R"(AnimatorController Anim/Test: transition {"from":"A","to":"B"}: needs a condition or an exit time)"));
  EXPECT_TRUE(log.Contains(
      R"(AnimatorController Anim/Test: transition {"conditions":[{"parameter":"Stop"}],"from":"A","to":"B"}: no parameter "Stop")"));
}

// Here the fault takes the whole graph, unlike a broken transition: text that does not parse, no
// states, or one state with an unknown kind of clip.
TEST(AnimatorControllerTest, TextThatIsNoGraphGivesNothing) {
  LogCapture log;
  EXPECT_EQ(AnimatorController::FromText("{", "Anim/Broken"), nullptr);
  EXPECT_EQ(AnimatorController::FromText(R"({"states": []})", "Anim/Empty"), nullptr);
  EXPECT_EQ(AnimatorController::FromText(R"({"states": [{"name": "A", "clip": {"kind": "dance"}}]})", "Anim/Dance"),
            nullptr);
  EXPECT_TRUE(log.Contains("AnimatorController Anim/Broken: not valid JSON"));
  EXPECT_TRUE(log.Contains("AnimatorController Anim/Empty: no states"));
  EXPECT_TRUE(log.Contains("AnimatorController Anim/Dance: state A: unknown clip kind dance"));
}

}  // namespace
