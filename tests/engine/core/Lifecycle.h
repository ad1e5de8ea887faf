// The lifecycle tests' shared fixture: a recorder component that writes
// every hook call to the test journal, on a clean scene for every case.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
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
  static Lines Take() { return TakeJournal(); }
};

}  // namespace engine::test
