// A spin wheel on the track, built in code like the level templates build it:
// the slot labels laid around the wheel, the stop on the drawn slot, the one
// payout, and the hand-back to the run.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/TextMesh3D.h"
#include "game/frame/LocalSave.h"
#include "game/frame/Send.h"
#include "game/gameplay/SpinProxy.h"
#include "game/progression/CurrencyMgr.h"
#include "game/progression/SpinMgr.h"
#include "game/refdata/RefSpin.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/SceneFixture.h"

using namespace game;

namespace {

constexpr int LABELS = 8;
constexpr const char* TEMPLATE_TEXT = "x2";

// "ShowSpin" and "SpinOver" as they are sent, and the wheel the first carried.
struct SpinRecorder : test::BusRecorder {
  SpinRecorder() : BusRecorder({SendType::ShowSpin, SendType::SpinOver}) {}
  SpinProxy* Wheel() const {
    for (const Message& m : messages)
      if (m.type == SendType::ShowSpin) return m.At<SpinProxy*>(0).value_or(nullptr);
    return nullptr;
  }
};

class SpinWheel : public engine::test::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    dir = std::filesystem::temp_directory_path() / ("spin_wheel_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(LocalSave::Open(dir.string()));
    CurrencyMgr::Instance().Init();
  }
  void TearDown() override {
    LocalSave::Close();
    std::filesystem::remove_all(dir);
    SceneFixture::TearDown();
  }

  // The spin table: one slot per weight, alternating angel and demon coins worth 10 * (i + 1);
  // the slot of itemAt (if any) is an Item. The slots are read afresh, as at start-up.
  void Table(const std::vector<int32_t>& weights, int itemAt = -1) {
    RefSpin::cacheMap.clear();
    for (size_t i = 0; i < weights.size(); ++i) {
      RefSpin& r = records.emplace_back();
      r.Index = static_cast<int32_t>(i);
      r.RewardType = static_cast<int>(i) == itemAt ? RewardType::Item
                     : i % 2 == 0                   ? RewardType::AngelCoin
                                                    : RewardType::DemonCoin;
      r.Value = 10 * static_cast<int32_t>(i + 1);
      r.Probability = weights[i];
      RefSpin::cacheMap.Insert(r.Index, &r);
    }
    SpinMgr::Instance()->Init();
  }

  // A wheel with LABELS labels under "spin", the camera pose and the coin point; its
  // behaviour starts on the first frame.
  SpinProxy* Wheel() {
    engine::GameObject* go = engine::GameObject::Create("SpinProxy");
    engine::GameObject* spin = engine::GameObject::Create("spin", go->GetTransform());
    for (int i = 0; i < LABELS; ++i) {
      engine::GameObject* label = engine::GameObject::Create("Slot_" + std::to_string(i), spin->GetTransform());
      engine::GameObject::Create("txtCount", label->GetTransform())
          ->AddComponent<engine::ui::TextMesh3D>()
          ->SetText(TEMPLATE_TEXT);
    }
    engine::GameObject::Create("targetCamera", go->GetTransform());
    engine::GameObject::Create("Cylinder003", go->GetTransform());
    SpinProxy* wheel = go->AddComponent<SpinProxy>();
    Frames(1);
    return wheel;
  }

  static engine::BoxCollider* Toucher(const char* tag) {
    engine::GameObject* go = engine::GameObject::Create(tag);
    go->SetTag(tag);
    return go->AddComponent<engine::BoxCollider>();
  }

  static float WheelAngle(const SpinProxy* wheel) { return wheel->spinParent->LocalEulerAngles().z; }
  static float AngleBetween(float a, float b) {
    const float d = std::fmod(std::fabs(a - b), 360.0f);
    return std::min(d, 360.0f - d);
  }
  static std::string Label(const SpinView& view) { return view.txtCount.Get()->GetText(); }

  std::filesystem::path dir;
  std::deque<RefSpin> records;
};

TEST_F(SpinWheel, TheLabelsGoRoundTheWheelFromSlotOneAtTheTopAndTheSpareOnesHide) {
  Table({1, 1, 1, 1, 1, 1}, 4);
  SpinProxy* wheel = Wheel();
  ASSERT_EQ(wheel->viewList.size(), static_cast<size_t>(LABELS));
  for (int i = 0; i < 6; ++i) {
    const SpinView& view = wheel->viewList[i];
    EXPECT_FLOAT_EQ(view.angle, -60.0f * (i - 1)) << "slot " << i;
    EXPECT_LT(AngleBetween(view.go->GetTransform()->LocalEulerAngles().z, view.angle), 1e-3f) << "slot " << i;
    EXPECT_TRUE(view.go->ActiveSelf()) << "slot " << i;
    EXPECT_EQ(Label(view), i == 4 ? TEMPLATE_TEXT : std::to_string(10 * (i + 1))) << "slot " << i;
  }
  for (int i = 6; i < LABELS; ++i) EXPECT_FALSE(wheel->viewList[i].go->ActiveSelf()) << "label " << i;
}

TEST_F(SpinWheel, TheWheelStopsWithTheDrawnSlotUnderThePointerAndPaysItOnce) {
  struct Case {
    int slots;           // in the table
    int drawn;           // the one slot with a weight
    float finalAngle;    // of the wheel, degrees
    int gold, demonGold; // paid
  };
  const Case cases[] = {
      {8, 1, 0, 0, 20},    // slot 1 already sits at the top: three whole turns
      {8, 3, 90, 0, 40},   // at -90 degrees, so the wheel turns a quarter more
      {8, 0, 315, 10, 0},  // at +45 degrees
      {9, 8, 0, 90, 0},    // a slot without a label: the wheel stops at 0, the slot still pays
  };
  for (const Case& c : cases) {
    Reset();
    CurrencyMgr::Instance().SetGold(0);
    CurrencyMgr::Instance().SetDemonGold(0);
    std::vector<int32_t> weights(c.slots, 0);
    weights[c.drawn] = 5;
    Table(weights);
    SpinRecorder recorder;
    SpinProxy* wheel = Wheel();

    wheel->OnTriggerEnter(*Toucher("Player"));
    EXPECT_EQ(recorder.Wheel(), wheel);
    wheel->StartSpin();
    wheel->StartSpin();  // a second tap while it turns
    Frames(8);           // the two seconds of the turn
    EXPECT_LT(AngleBetween(WheelAngle(wheel), c.finalAngle), 0.01f) << "slot " << c.drawn;
    Frames(4);
    EXPECT_EQ(CurrencyMgr::Instance().Gold() + CurrencyMgr::Instance().DemonGold(), 0) << "paid only 1.5 s after the stop";
    Frames(4);
    EXPECT_EQ(recorder.Names(), (std::vector<std::string>{"ShowSpin", "SpinOver"})) << "slot " << c.drawn;
    EXPECT_FALSE(wheel->GetGameObject()->ActiveSelf()) << "slot " << c.drawn;
    wheel->StartSpin();  // a used wheel never spins or pays again
    Frames(20);
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), c.gold) << "slot " << c.drawn;
    EXPECT_EQ(CurrencyMgr::Instance().DemonGold(), c.demonGold) << "slot " << c.drawn;
  }
}

TEST_F(SpinWheel, OnlyThePlayerStopsTheRunAndOnlyOnce) {
  Table({1, 1});
  SpinRecorder recorder;
  SpinProxy* wheel = Wheel();
  wheel->OnTriggerEnter(*Toucher("Untagged"));
  EXPECT_TRUE(recorder.Names().empty());
  wheel->OnTriggerEnter(*Toucher("Player"));
  wheel->OnTriggerEnter(*Toucher("Player"));
  EXPECT_EQ(recorder.Names(), std::vector<std::string>{"ShowSpin"});
}

}  // namespace
