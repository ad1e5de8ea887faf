// The scale chase against what it stands for: every send a tween of its own
// that runs out. Two twin transforms get the same sends, one through a chase
// and one as plain tweens, and must show the same scale after every frame.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenTo.h"
#include "engine/tween/Tweens.h"
#include "game/gameplay/ScaleChase.h"
#include "tests/support/SceneFixture.h"

namespace game {
namespace {

using engine::Vec3;

constexpr float FRAME = 1.0f / 60;

// What one frame of a case does to both twins.
class Twins {
 public:
  explicit Twins(ScaleChase::Landings landings) : chase_(landings) {
    chased_ = engine::GameObject::Create("Chased")->GetTransform();
    plain_ = engine::GameObject::Create("Plain")->GetTransform();
  }
  void Send(Vec3 to, float seconds) {
    chase_.Send(chased_, to, seconds);
    engine::TweenTo::Scale(plain_, to, seconds);
  }
  // As a reset of a figure does: its tweens stopped, the scale set at once.
  void Reset(Vec3 scale) {
    for (engine::Transform* t : {chased_, plain_}) {
      engine::Tweens::Kill(t);
      t->SetLocalScale(scale);
    }
  }
  const Vec3& Chased() const { return chased_->LocalScale(); }
  const Vec3& Plain() const { return plain_->LocalScale(); }

 private:
  ScaleChase chase_;
  engine::Transform* chased_;
  engine::Transform* plain_;
};

using Script = std::function<void(int frame, Twins&)>;

// Runs the script of each frame from a component's Update (inside the frame,
// as the level-end routines send) or between frames (as a test or a tap does).
struct Driver : engine::Component {
  Script script;
  Twins* twins = nullptr;
  int frame = 0;
  void Update() override { script(frame++, *twins); }
};

Vec3 Uniform(float s) { return Vec3(s); }

struct Case {
  const char* name;
  int frames;
  Script script;
  ScaleChase::Landings landings = ScaleChase::Landings::Never;
};

const Case CASES[] = {
    // The stairs: shown steps sent to full size every frame until they settle
    // exactly, then the same end again (nothing to send), then back to nothing.
    {"a share that grows, settles and shrinks", 260,
     [](int f, Twins& t) { t.Send(Uniform(f < 5 ? 0.0f : f < 200 ? 1.0f : 0.0f), 0.3f); }},
    {"a hell step", 120, [](int f, Twins& t) { t.Send(f < 60 ? Vec3(1, 2, 2) : Vec3(0), 0.3f); }},
    // The wings during a climb: an end that moves every frame.
    {"an end that moves every frame", 150, [](int f, Twins& t) { t.Send(Uniform(1.0f - f / 150.0f), 1.0f); }},
    {"an end that turns back and forth", 150,
     [](int f, Twins& t) { t.Send(Uniform((f / 7) % 2 ? 0.2f : 0.9f), 1.0f); }},
    // A skipped opening lands at once; what runs still writes after it.
    {"a zero-length send between running ones", 120,
     [](int f, Twins& t) { t.Send(Uniform(f % 20 == 10 ? 0.5f : 1.0f), f % 20 == 10 ? 0.0f : 1.0f); },
     ScaleChase::Landings::Some},
    {"zero-length sends only, then running ones", 90,
     [](int f, Twins& t) { t.Send(Uniform(f < 30 ? 0.3f + f / 100.0f : 0.1f), f < 30 ? 0.0f : 0.5f); },
     ScaleChase::Landings::Some},
    {"a landing at the end of a running send", 100,
     [](int f, Twins& t) { t.Send(Uniform(f % 30 == 20 ? 0.4f : f < 50 ? 1.0f : 0.4f), f % 30 == 20 ? 0.0f : 0.3f); },
     ScaleChase::Landings::Some},
    // Two sends in one frame: the second has not read its start when the first is sent.
    {"two sends in a frame", 100,
     [](int f, Twins& t) {
       t.Send(Uniform(0.25f + f / 200.0f), 0.3f);
       t.Send(Uniform(0.75f), 0.3f);
     }},
    {"a send taken back in its frame, before it has moved", 80,
     [](int f, Twins& t) {
       if (f == 40) t.Send(Uniform(1.0f), 0.3f);
       if (f == 0 || f >= 40) t.Send(Uniform(0.0f), 0.3f);
     }},
    // A longer send before a shorter one outlives it and shows after it.
    {"sends of two lengths in turn", 160,
     [](int f, Twins& t) {
       if (f < 60 || f % 9 == 0) t.Send(Uniform(0.2f + (f % 13) / 20.0f), (f / 5) % 2 ? 1.0f : 0.3f);
     }},
    {"sends with frames between them", 200,
     [](int f, Twins& t) {
       if (f % 25 < 3 || f > 150) t.Send(Uniform(f % 50 < 25 ? 1.0f : 0.0f), 0.3f);
     }},
    {"a reset under way", 120,
     [](int f, Twins& t) {
       if (f == 40) t.Reset(Vec3(0));
       t.Send(Uniform(f < 70 ? 1.0f : 0.0f), 1.0f);
     }},
    {"a reset to the end last sent", 120,
     [](int f, Twins& t) {
       if (f == 30) t.Reset(Uniform(1.0f));
       if (f < 30 || f > 60) t.Send(Uniform(1.0f), 1.0f);
     }},
};

class ScaleChaseTest : public engine::test::SceneFixture {};

TEST_F(ScaleChaseTest, EveryFrameShowsWhatEverySendRunToItsEndShows) {
  for (bool inFrame : {true, false}) {
    for (const Case& c : CASES) {
      Reset();
      Twins twins(c.landings);
      Driver* driver = engine::GameObject::Create("Driver")->AddComponent<Driver>();
      driver->script = c.script;
      driver->twins = &twins;
      driver->SetEnabled(inFrame);
      for (int f = 0; f < c.frames; ++f) {
        if (!inFrame) c.script(f, twins);
        Frames(1, FRAME);
        ASSERT_EQ(twins.Chased(), twins.Plain()) << c.name << (inFrame ? ", sent in the frame" : ", sent between frames")
                                                 << ", frame " << f;
      }
    }
  }
}

}  // namespace
}  // namespace game
