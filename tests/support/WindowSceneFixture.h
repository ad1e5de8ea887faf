// A fresh store, an empty scene and the window root with its canvases: what a
// test of a screen on its real template starts from. The scene and the event
// system are cleared again before the store closes.
#pragma once
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "game/ui/UIRootTwoD.h"
#include "tests/support/LocalSaveFixture.h"
#include "tests/support/SceneFixture.h"

namespace game::test {

class WindowSceneFixture : public LocalSaveFixture {
 protected:
  void SetUp() override {
    LocalSaveFixture::SetUp();
    engine::test::ResetScene();
    engine::ui::EventSystem::Get().Reset();
    engine::GameObject::Create("UIRoot")->AddComponent<UIRootTwoD>();
  }
  void TearDown() override {
    engine::ui::EventSystem::Get().Reset();
    engine::test::ResetScene();
    LocalSaveFixture::TearDown();
  }
};

}  // namespace game::test
