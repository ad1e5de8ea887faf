// The lifecycle tests' shared fixture: a journal of hook calls, a recorder
// component that writes to it, and a reset of the world between cases.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"
#include "tests/support/Journal.h"
#include "tests/support/SceneFixture.h"

namespace engine::test {

constexpr float SHORT = 0.001f;  // a frame too short for a fixed step, unless many add up

// Writes "<object>.<hook>" for every hook the frame loop calls.
struct Recorder : Component {
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void Note(const char* hook) { Journal().push_back(Name() + "." + hook); }
};

class LifecycleTest : public SceneFixture {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  static void Reset() {
    ResetScene();
    Journal().clear();
  }
  static Lines Take() { return TakeJournal(); }
};

}  // namespace engine::test
