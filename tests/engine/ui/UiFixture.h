// Builds small canvases for the user-interface tests and puts the scene,
// the event system and the frame loop back to a clean state around each test.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace uitest {

using namespace engine;
using namespace engine::ui;

class UiFixture : public ::testing::Test {
 protected:
  void SetUp() override { Clean(); }
  void TearDown() override { Clean(); }
  static void Clean() {
    EventSystem::Get().Reset();
    World::Get().Clear();
    FrameLoop::Get().Reset();
    Time::Reset();
    Screen::SetSize(1080, 1920);
  }

  // A root canvas laid out for 1080 x 1920, matching the width.
  static GameObject* MakeCanvas(const std::string& name, int sortingOrder = 0, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<RectTransform>();
    auto* canvas = go->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    auto* scaler = go->AddComponent<CanvasScaler>();
    scaler->referenceResolution = {1080, 1920};
    scaler->matchWidthOrHeight = 0;
    return go;
  }

  // An element under parent, placed by its anchors, pivot, anchored position and size.
  static GameObject* MakeRect(const std::string& name, GameObject* parent, Vec2 anchorMin, Vec2 anchorMax,
                              Vec2 pivot, Vec2 position, Vec2 sizeDelta) {
    GameObject* go = GameObject::Create(name, parent->GetTransform());
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchorMin(anchorMin);
    rt->SetAnchorMax(anchorMax);
    rt->SetPivot(pivot);
    rt->SetSizeDelta(sizeDelta);
    rt->SetAnchoredPosition(position);
    return go;
  }

  // An element stretched over its whole parent.
  static GameObject* MakeFull(const std::string& name, GameObject* parent) {
    return MakeRect(name, parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  }

  static RectTransform* RT(GameObject* go) { return go->GetComponent<RectTransform>(); }
};

inline void ExpectRect(const UiRect& actual, const UiRect& expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
  EXPECT_NEAR(actual.width, expected.width, 1e-3f) << what;
  EXPECT_NEAR(actual.height, expected.height, 1e-3f) << what;
}

}  // namespace uitest
