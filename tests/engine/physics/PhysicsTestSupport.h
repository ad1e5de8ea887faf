// Scene helpers for the physics tests: boxes, a moving capsule body, and a
// recorder component that writes down every trigger contact it hears of.
#pragma once
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace physics_test {

using namespace engine;

// Names a parameterised case after its param's name, with every character a
// test name cannot hold turned into '_'.
struct CaseName {
  template <class Info>
  std::string operator()(const Info& info) const {
    std::string name = info.param.name;
    for (char& ch : name)
      if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
  }
};

// Appends "<label> hit <other object>" to a shared list on every contact.
class TriggerRecorder : public Component {
 public:
  TriggerRecorder(std::vector<std::string>* log, std::string label) : log_(log), label_(std::move(label)) {}
  void OnTriggerEnter(Collider& other) override { log_->push_back(label_ + " hit " + other.Name()); }

 private:
  std::vector<std::string>* log_;
  std::string label_;
};

class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override { Physics::Get().SetGravity({0, -9.81f, 0}); }
  void TearDown() override { World::Get().Clear(); }

  static void Steps(int count) {
    for (int i = 0; i < count; ++i) Physics::Get().Step(0.02f);
  }

  static GameObject* Box(const std::string& name, const Vec3& position, const Vec3& size, bool isTrigger) {
    GameObject* object = GameObject::Create(name);
    object->GetTransform()->SetPosition(position);
    auto* box = object->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(isTrigger);
    return object;
  }

  // A capsule 2 high and 1 wide standing on its position, like the runner.
  static GameObject* Capsule(const std::string& name, const Vec3& position, bool kinematic) {
    GameObject* object = GameObject::Create(name);
    object->GetTransform()->SetPosition(position);
    auto* body = object->AddComponent<Rigidbody>();
    body->isKinematic = kinematic;
    body->useGravity = false;
    body->freezeRotation = true;
    object->AddComponent<CapsuleCollider>()->SetCenter({0, 1, 0});
    return object;
  }

  TriggerRecorder* Record(GameObject* object, const std::string& label) {
    return object->AddComponent<TriggerRecorder>(&log, label);
  }

  std::vector<std::string> log;
};

}  // namespace physics_test
