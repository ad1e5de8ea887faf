// Puts the scene, the frame loop, the resource root and the renderer back to
// a clean state around each rendering test, and builds small scenes.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"

namespace rendertest {

using namespace engine;

class RenderFixture : public ::testing::Test {
 protected:
  void SetUp() override { Clean(); }
  void TearDown() override { Clean(); }
  static void Clean() {
    ui::EventSystem::Get().Reset();
    World::Get().Clear();
    FrameLoop::Get().Reset();
    Time::Reset();
    Resources::SetRoot(ENGINE_DEFAULT_ASSETS);
    Screen::SetSize(1080, 1920);
  }

  // A camera at the origin looking along +z, cleared to a solid colour.
  static Camera* MakeCamera(const Color& clear, float fov = 60) {
    GameObject* go = GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    auto* camera = go->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = clear;
    camera->fieldOfView = fov;
    return camera;
  }

  static MeshRenderer* MakeMesh(const std::string& mesh, const Vec3& position, const Color& colour) {
    GameObject* go = GameObject::Create(mesh);
    go->GetTransform()->SetPosition(position);
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = mesh;
    r->SetColour(colour);
    return r;
  }

  // A light shining straight ahead (+z), so faces looking at the camera are lit fully.
  static Light* MakeLight(const Color& colour, const Color& ambient) {
    GameObject* go = GameObject::Create("Directional Light");
    auto* light = go->AddComponent<Light>();
    light->colour = colour;
    light->ambientColour = ambient;
    return light;
  }
};

}  // namespace rendertest
