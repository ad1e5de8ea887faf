#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenTo.h"
#include "engine/tween/Tweens.h"
#include "tests/support/ExpectVec.h"
#include "tests/support/SceneFixture.h"

using namespace engine;

namespace {

using test::ExpectVec;

class TweenTest : public test::SceneFixture {
 protected:
  // A float tween on a plain value, its end callback counted.
  Tween FloatTo(float to, float duration, Ref<Object> target = nullptr) {
    return TweenTo::Float([this] { return value; }, [this](float v) { value = v; }, to, duration, target)
        .OnComplete([this] { ++completions; });
  }
  float value = 0;
  int completions = 0;
};

TEST_F(TweenTest, ATweenReachesItsEndExactlyAndCompletesOnceInThatFrame) {
  Tween t = FloatTo(10, 1).SetEase(Ease::Linear);
  std::vector<float> seen;
  for (int i = 0; i < 5; ++i) {
    Frames(1);
    seen.push_back(value);
  }
  EXPECT_EQ(seen, (std::vector<float>{2.5f, 5, 7.5f, 10, 10}));
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(Tweens::Count(), 0);
}

TEST_F(TweenTest, TheDefaultEasingIsEaseOutQuadraticAndOthersAreOnRequest) {
  struct Case {
    const char* name;
    bool useDefault;
    Ease ease;
    float atHalf;  // fraction of the way covered at half time
  };
  const Case cases[] = {
      {"default", true, Ease::Linear, 0.75f},  {"Linear", false, Ease::Linear, 0.5f},
      {"InQuad", false, Ease::InQuad, 0.25f},  {"OutQuad", false, Ease::OutQuad, 0.75f},
      {"InOutQuad", false, Ease::InOutQuad, 0.5f}, {"OutCubic", false, Ease::OutCubic, 0.875f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    value = 4;
    Tween t = FloatTo(8, 1);
    if (!c.useDefault) t.SetEase(c.ease);
    Frames(2);
    EXPECT_NEAR(value, 4 + 4 * c.atHalf, 1e-5f);
    Frames(2);
    EXPECT_EQ(value, 8);
  }
  EXPECT_GT(Evaluate(Ease::OutBack, 0.8f), 1.0f);  // overshoots before settling
  EXPECT_EQ(Evaluate(Ease::OutBack, 1.0f), 1.0f);
}

TEST_F(TweenTest, KillingATweenStopsItWhereItIsOrCompletesIt) {
  for (bool complete : {false, true}) {
    SCOPED_TRACE(complete ? "completing" : "not completing");
    Reset();
    value = 0;
    completions = 0;
    Tween t = FloatTo(10, 1).SetEase(Ease::Linear);
    Frames(1);
    t.Kill(complete);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(value, complete ? 10 : 2.5f);
    EXPECT_EQ(completions, complete ? 1 : 0);
    Frames(4);
    EXPECT_EQ(value, complete ? 10 : 2.5f);
    EXPECT_EQ(completions, complete ? 1 : 0);
    t.Kill(true);  // a second kill of an ended tween does nothing
    EXPECT_EQ(completions, complete ? 1 : 0);
  }
  Tween().Kill(true);  // an empty handle is harmless
}

TEST_F(TweenTest, KillingATargetStopsOnlyItsTweens) {
  for (bool complete : {false, true}) {
    SCOPED_TRACE(complete ? "completing" : "not completing");
    Reset();
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    std::vector<std::string> done;
    TweenTo::MoveX(a->GetTransform(), 4, 1).OnComplete([&] { done.push_back("a.x"); });
    TweenTo::Scale(a->GetTransform(), 2.0f, 1).OnComplete([&] { done.push_back("a.scale"); });
    TweenTo::MoveX(b->GetTransform(), 4, 1).OnComplete([&] { done.push_back("b.x"); });
    Frames(1);
    EXPECT_EQ(Tweens::Kill(a, complete), 2);
    EXPECT_FALSE(Tweens::IsTweening(a));
    EXPECT_TRUE(Tweens::IsTweening(b->GetTransform()));
    if (complete) {
      EXPECT_EQ(done, (std::vector<std::string>{"a.x", "a.scale"}));
      ExpectVec(a->GetTransform()->Position(), {4, 0, 0});
      ExpectVec(a->GetTransform()->LocalScale(), {2, 2, 2});
    } else {
      EXPECT_TRUE(done.empty());
    }
    float xAfterKill = a->GetTransform()->Position().x;
    Frames(4);
    EXPECT_EQ(a->GetTransform()->Position().x, xAfterKill);
    EXPECT_EQ(done.back(), "b.x");
  }
}

TEST_F(TweenTest, RelativeModeAddsToTheValueFoundWhenTheTweenStarts) {
  GameObject* god = GameObject::Create("God");
  Transform* tr = god->GetTransform();
  tr->SetLocalPosition({1, 2, 5});
  TweenTo::LocalMoveZ(tr, 35, 2).SetRelative().SetDelay(0.5f);
  Frames(1);
  tr->SetLocalPosition({1, 2, 10});  // moved during the delay: the start is read later
  Frames(20);
  ExpectVec(tr->LocalPosition(), {1, 2, 45});

  // Relative moves of the other kinds.
  tr->SetLocalPosition({0, 0, 0});
  TweenTo::Move(tr, {1, 1, 1}, 0.5f).SetRelative();
  TweenTo::Scale(tr, 1.0f, 0.5f).SetRelative();
  Frames(2);
  ExpectVec(tr->Position(), {1, 1, 1});
  ExpectVec(tr->LocalScale(), {2, 2, 2});
}

TEST_F(TweenTest, AnUnscaledTweenPlaysWhileTheGameIsPaused) {
  Time::SetTimeScale(0);
  float scaled = 0;
  [[maybe_unused]] Tween unscaled = FloatTo(1, 1).SetUnscaled().SetEase(Ease::Linear);
  Tween paused = TweenTo::Float([&] { return scaled; }, [&](float v) { scaled = v; }, 1, 1);
  Frames(2);
  EXPECT_EQ(value, 0.5f);
  Frames(2);
  EXPECT_EQ(value, 1);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(scaled, 0);
  EXPECT_TRUE(paused.IsActive());
  Time::SetTimeScale(0.5f);  // scaled time now runs at half speed
  Frames(7);
  EXPECT_TRUE(paused.IsActive());
  Frames(1);
  EXPECT_EQ(scaled, 1);
  EXPECT_FALSE(paused.IsActive());
}

TEST_F(TweenTest, AZeroLengthTweenLandsAtOnceAndCompletesInTheNextTweenPhase) {
  value = 3;
  Tween t = FloatTo(7, 0);
  EXPECT_EQ(value, 7);
  EXPECT_TRUE(t.IsActive());
  EXPECT_EQ(completions, 0);
  value = 1;  // set after the landing: the completion does not write again
  Frames(1);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(value, 1);
  EXPECT_FALSE(t.IsActive());

  // Relative mode set right after creation lands it again from its start.
  GameObject* wing = GameObject::Create("Wing");
  wing->GetTransform()->SetLocalScale(Vec3(0.5f));
  TweenTo::Scale(wing->GetTransform(), 0.25f, 0).SetRelative();
  ExpectVec(wing->GetTransform()->LocalScale(), Vec3(0.75f));

  // Completing it by a kill runs the callback once, at once.
  Tween k = FloatTo(2, 0);
  k.Kill(true);
  EXPECT_EQ(completions, 2);
  Frames(1);
  EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, ATweenWhoseTargetIsDestroyedEndsSilently) {
  GameObject* coin = GameObject::Create("Coin");
  Ref<GameObject> handle(coin);
  int writes = 0;
  Transform* tr = coin->GetTransform();
  Tween move = TweenTo::Move(tr, {0, 0, 10}, 1).OnComplete([&] { ++completions; });
  // The setter keeps a raw pointer into the target: it must never run once the target is gone.
  Tween plain = TweenTo::Float([] { return 0.0f; }, [&, tr](float v) { ++writes; tr->SetLocalScale(Vec3(v)); }, 1,
                               1, handle)
                    .OnComplete([&] { ++completions; });
  Frames(1);
  int writesBefore = writes;
  GameObject::Destroy(coin);
  Frames(1);  // the object lives to the end of this frame, the tweens still play
  EXPECT_FALSE(handle);
  Frames(4);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(plain.IsActive());
  EXPECT_EQ(writes, writesBefore + 1);
  EXPECT_EQ(completions, 0);
  move.Kill(true);
  Tweens::Kill(handle.Get(), true);
  EXPECT_EQ(completions, 0);

  // Made on a target that is already gone: nothing runs.
  Tween late = TweenTo::Float([] { return 0.0f; }, [&](float) { ++writes; }, 1, 0, handle);
  EXPECT_FALSE(late);
  EXPECT_EQ(writes, writesBefore + 1);
}

TEST_F(TweenTest, CallbacksMayStartAndKillTweensWhileTheManagerRuns) {
  std::vector<std::string> done;
  float b = 0, c = 0;
  Tween tb;
  Tween tc;
  [[maybe_unused]] Tween ta = FloatTo(1, 0.5f).OnComplete([&] {
    done.push_back("a");
    tb.Kill();  // would also complete in this frame
    tc = TweenTo::Float([&] { return c; }, [&](float v) { c = v; }, 1, 0.5f, nullptr)
             .SetEase(Ease::Linear)
             .OnComplete([&] {
               done.push_back("c");
               Tweens::Clear();  // from inside a callback, in the middle of the pass
             });
  });
  tb = TweenTo::Float([&] { return b; }, [&](float v) { b = v; }, 1, 0.5f).OnComplete([&] { done.push_back("b"); });
  Frames(2);
  EXPECT_EQ(done, (std::vector<std::string>{"a"}));
  EXPECT_EQ(c, 0);  // started in this frame's tween phase: moves from the next
  EXPECT_FALSE(tb.IsActive());
  Frames(1);
  EXPECT_EQ(c, 0.5f);
  Frames(1);
  EXPECT_EQ(done, (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(Tweens::Count(), 0);

  // A completion that restarts its own tween (the open animation of a window does this).
  int rounds = 0;
  std::function<void()> again = [&] {
    if (++rounds < 3) FloatTo(rounds * 10.0f, 0.25f).OnComplete(again);
  };
  FloatTo(0, 0.25f).OnComplete(again);
  Frames(5);
  EXPECT_EQ(rounds, 3);
  EXPECT_EQ(value, 20);
}

TEST_F(TweenTest, LoopsRestartOrGoBackAndForth) {
  [[maybe_unused]] Tween t = FloatTo(1, 1).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
  Frames(6);
  EXPECT_EQ(value, 0.5f);  // on the way back
  Frames(2);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(completions, 1);

  value = 0;
  FloatTo(1, 1).SetEase(Ease::Linear).SetLoops(3);
  Frames(5);
  EXPECT_EQ(value, 0.25f);  // the second round starts over
  Frames(7);
  EXPECT_EQ(value, 1);
  EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, MovesReachWorldAndLocalTargetsUnderATurnedScaledParent) {
  GameObject* parent = GameObject::Create("Parent");
  parent->GetTransform()->SetPosition({10, 0, 0});
  parent->GetTransform()->SetLocalEulerAngles({0, 90, 0});
  parent->GetTransform()->SetLocalScale(Vec3(2));
  GameObject* child = GameObject::Create("Child", parent->GetTransform());
  Transform* tr = child->GetTransform();
  tr->SetLocalPosition({0, 1, 0});

  TweenTo::Move(tr, {3, 4, 5}, 1);
  Frames(4);
  ExpectVec(tr->Position(), {3, 4, 5});

  TweenTo::LocalMove(tr, {1, 0, 0}, 1);
  Frames(4);
  ExpectVec(tr->LocalPosition(), {1, 0, 0});
  ExpectVec(tr->Position(), {10, 0, -2});  // +x turned by 90 about y points to -z

  // One axis at a time; the other axes may change meanwhile and are kept.
  TweenTo::MoveY(tr, 7, 1);
  TweenTo::LocalMoveZ(tr, 0.5f, 1);
  Frames(4);
  EXPECT_NEAR(tr->Position().y, 7, 1e-4f);
  EXPECT_NEAR(tr->LocalPosition().z, 0.5f, 1e-4f);
  EXPECT_NEAR(tr->LocalPosition().x, 1, 1e-4f);
}

TEST_F(TweenTest, RotationsGoTheShortWayOrAddFullTurns) {
  GameObject* view = GameObject::Create("View");
  Transform* tr = view->GetTransform();

  // Shortest way: from yaw 350 to yaw 10 crosses 0, not 180.
  tr->SetEulerAngles({0, 350, 0});
  TweenTo::Rotate(tr, Vec3(0, 10, 0), 1).SetEase(Ease::Linear);
  Frames(2);
  EXPECT_NEAR(math::DeltaAngle(0, tr->EulerAngles().y), 0, 1e-3f);
  Frames(2);
  EXPECT_NEAR(tr->EulerAngles().y, 10, 1e-3f);

  // A 360 turn about y spins once and lands where it began.
  tr->SetLocalEulerAngles({0, 30, 0});
  TweenTo::RotateBy(tr, {0, 360, 0}, 1).SetEase(Ease::Linear);
  Frames(2);
  EXPECT_NEAR(tr->LocalEulerAngles().y, 210, 1e-2f);
  Frames(2);
  EXPECT_LT(math::Angle(tr->LocalRotation(), math::Euler({0, 30, 0})), 0.05f);

  // Three and a quarter turns about the local z axis, as a prize wheel does.
  tr->SetLocalEulerAngles({0, 0, 0});
  TweenTo::RotateBy(tr, {0, 0, 1080 + 90}, 2);
  Frames(8);
  EXPECT_NEAR(tr->LocalEulerAngles().z, 90, 1e-2f);

  // In world space the turn is about the world's axis even when the object is tilted.
  tr->SetLocalEulerAngles({90, 0, 0});
  TweenTo::RotateBy(tr, {0, 90, 0}, 1, Space::World);
  Frames(4);
  EXPECT_LT(math::Angle(tr->Rotation(), math::Euler({0, 90, 0}) * math::Euler({90, 0, 0})), 0.05f);

  // Look-at turns +z towards the point.
  tr->SetRotation(Quat(1, 0, 0, 0));
  tr->SetPosition({0, 0, 0});
  TweenTo::LookAt(tr, {5, 0, 0}, 1);
  Frames(4);
  ExpectVec(tr->Forward(), {1, 0, 0});
}

TEST_F(TweenTest, LocalRotateAndScaleLandOnTheirTargets) {
  GameObject* parent = GameObject::Create("Parent");
  parent->GetTransform()->SetLocalEulerAngles({0, 45, 0});
  GameObject* part = GameObject::Create("Part", parent->GetTransform());
  Transform* tr = part->GetTransform();
  TweenTo::LocalRotate(tr, Vec3(20, 0, 0), 1);
  TweenTo::Scale(tr, Vec3(1, 2, 3), 1);
  Frames(4);
  ExpectVec(tr->LocalEulerAngles(), {20, 0, 0});
  ExpectVec(tr->EulerAngles(), {20, 45, 0});
  ExpectVec(tr->LocalScale(), {1, 2, 3});
}

// Frees itself when its level object goes; its tween must not outlive it.
struct Spinner : Component {
  float angle = 0;
  void Start() override {
    Tweens::To(this, [this] { return angle; }, [this](float a) { angle = a; }, 90, 1).SetLoops(-1);
  }
};

TEST_F(TweenTest, ATweenOnAComponentEndsWithItsComponent) {
  GameObject* level = GameObject::Create("Level");
  Spinner* s = level->AddComponent<Spinner>();
  Frames(3);
  EXPECT_GT(s->angle, 0);
  EXPECT_TRUE(Tweens::IsTweening(s));
  GameObject::Destroy(s);
  Frames(2);
  EXPECT_EQ(Tweens::Count(), 0);
}

}  // namespace

namespace {

// A value sent on by Retarget against its twin given a fresh tween at every
// send, as the pile of tweens Retarget stands for.
struct RetargetTwins {
  float sent = 0, piled = 0;
  Tween running;
  void Start(float to, float duration) {
    running = Tweens::To(nullptr, [this] { return sent; }, [this](float v) { sent = v; }, to, duration);
    Pile(to, duration);
  }
  bool Send(float to, float duration) {
    Pile(to, duration);
    return Tweens::Retarget(running, to);
  }
  void Pile(float to, float duration) {
    Tweens::To(nullptr, [this] { return piled; }, [this](float v) { piled = v; }, to, duration);
  }
};

}  // namespace

TEST_F(TweenTest, ARetargetedTweenShowsWhatAFreshTweenSentThenWouldShow) {
  // Sent between frames, from a completion inside a pass (it goes on from
  // the next pass, here once while its stretch runs, once in the pass where
  // it ends), and twice in one frame.
  for (bool sendAsItEnds : {false, true}) {
    SCOPED_TRACE(sendAsItEnds ? "sent in the pass where the stretch ends" : "sent while it runs");
    Reset();
    RetargetTwins twins;
    Tweens::FromTo(nullptr, [](float) {}, 0, 1, 0.1f).OnComplete([&] { EXPECT_TRUE(twins.Send(-3, 0.1f)); });
    twins.Start(1, 0.1f);
    for (int f = 0; f < 30; ++f) {
      if (f == 2 && !sendAsItEnds) EXPECT_TRUE(twins.Send(4, 0.1f));
      if (f == 14) {
        EXPECT_FALSE(twins.running.IsActive());
        twins.Start(0.5f, 0.1f);
        EXPECT_TRUE(twins.Send(2, 0.1f));
      }
      Frames(1, 1.0f / 60);
      ASSERT_EQ(twins.sent, twins.piled) << "frame " << f;
    }
    EXPECT_EQ(twins.sent, 2.0f);
    // Ended, it is sent nowhere.
    EXPECT_FALSE(Tweens::Retarget(twins.running, 1.0f));
  }
}

TEST_F(TweenTest, OnlyAPlainRunningToTweenCanBeRetargetedAndACompletingKillLandsOnTheLastEnd) {
  EXPECT_FALSE(Tweens::Retarget(FloatTo(1, 1), 2.0f));  // a completion callback
  EXPECT_FALSE(Tweens::Retarget(TweenTo::Float([] { return 0.0f; }, [](float) {}, 1, 1).SetLoops(2), 2.0f));
  EXPECT_FALSE(Tweens::Retarget(TweenTo::Float([] { return 0.0f; }, [](float) {}, 1, 1).SetRelative(), 2.0f));
  EXPECT_FALSE(Tweens::Retarget(TweenTo::Float([] { return 0.0f; }, [](float) {}, 1, 0), 2.0f));  // landed
  EXPECT_FALSE(Tweens::Retarget(Tweens::FromTo(nullptr, [](float) {}, 0.0f, 1.0f, 1), 2.0f));  // no getter
  EXPECT_FALSE(Tweens::Retarget(TweenTo::Float([] { return 0.0f; }, [](float) {}, 1, 1), Vec3(2)));  // another type

  GameObject* owner = GameObject::Create("Owner");
  float sent = 0;
  Tween t = Tweens::To(owner, [&] { return sent; }, [&](float v) { sent = v; }, 1.0f, 1);
  Frames(2, 1.0f / 60);
  EXPECT_TRUE(Tweens::Retarget(t, 5.0f));
  EXPECT_TRUE(Tweens::Retarget(t, 7.0f));
  EXPECT_EQ(Tweens::Kill(owner, true), 1);
  EXPECT_EQ(sent, 7.0f);
}
