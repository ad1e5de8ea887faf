// The committed effect and pooled-part templates: each one the code asks for
// is there and builds without a complaint.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frame/ObjectPool.h"
#include "game/frame/ParticleMgr.h"
#include "support/GeneratorChecks.h"

namespace game {
namespace {

// Checks committed content instead of logic: effects and pooled parts are built through the real
// managers, and the material names in the prefab files are looked up among the resources. The
// fixture initialises the object pool before each test and clears the world afterwards. A log
// capture around the building turns any logged line into a failure, which catches problems that
// still yield an object. The material scan needs neither pool nor world, so it is a plain TEST
// that reads the JSON files directly.
class FrameAssetsTest : public ::testing::Test {
 protected:
  void SetUp() override { ObjectPool::Instance().Init(); }
  void TearDown() override { engine::World::Get().Clear(); }
};

TEST_F(FrameAssetsTest, EveryEffectIsAShortParticleSystemThatEnds) {
  engine::LogCapture log;
  // Starts at 1, so the enum's value 0 is never asked for. A type added below PARTICLE_TYPE_COUNT
  // is covered without touching this test.
  for (int i = 1; i < PARTICLE_TYPE_COUNT; ++i) {
    auto type = static_cast<ParticleType>(i);
    // Adds the effect's name to each failure in this pass; otherwise all passes would report the
    // same lines.
    SCOPED_TRACE(ParticleTypeName(type));
    engine::GameObject* effect = ParticleMgr::Instance().CreateParticle(type, engine::Vec3(0));
    ASSERT_NE(effect, nullptr);
    auto* ps = effect->GetComponent<engine::ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    EXPECT_FALSE(ps->loop);  // a looping effect would be cut off at its recycling
    // A particle emitted at the very end of the duration still lives for its lifetime, so the sum
    // is the effect's full length. A duration of 4 with a lifetime of 0.5 gives 4.5 and passes,
    // while 4 with 1.5 gives 5.5 and fails.
    EXPECT_GT(ps->duration + ps->startLifetime, 0.0f);
    EXPECT_LE(ps->duration + ps->startLifetime, 5.0f);
    EXPECT_TRUE(ps->IsPlaying());
  }
  // The streamed message is evaluated only when the check fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
}

TEST_F(FrameAssetsTest, ThePooledPartsOfTheScreensAreThere) {
  engine::LogCapture log;
  engine::GameObject* coin = ObjectPool::Instance().Get("", "Coin", false);
  ASSERT_NE(coin, nullptr);
  EXPECT_NE(coin->GetComponent<engine::ui::Image>(), nullptr);
  EXPECT_NE(coin->GetTransform()->Find("Image"), nullptr);  // the icon's second image
  engine::GameObject* key = ObjectPool::Instance().Get("", "key", false);
  ASSERT_NE(key, nullptr);
  EXPECT_NE(key->GetComponent<engine::ui::Image>(), nullptr);
  engine::GameObject* tip = ObjectPool::Instance().Get("", "TxtAddTip", false);
  ASSERT_NE(tip, nullptr);
  EXPECT_NE(tip->GetComponent<engine::ui::Text>(), nullptr);
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
  // Having an Image component says nothing about its picture, so each sprite path is looked up as
  // well.
  for (const auto* image : {coin->GetComponent<engine::ui::Image>(),
                            coin->GetTransform()->Find("Image")->GetGameObject()->GetComponent<engine::ui::Image>(),
                            key->GetComponent<engine::ui::Image>()})
    EXPECT_TRUE(engine::Resources::Exists(image->Sprite(), engine::ResourceKind::Sprite)) << image->Sprite();
}

// A mesh whose material is missing draws in the fallback colour and logs an
// error the first time it is drawn, so a wrong path shows only on screen.
void CollectMaterials(const nlohmann::json& node, std::vector<std::string>& out) {
  // Walks the whole tree, so a material is found at any depth. Names used twice are listed twice,
  // a "material" that is not a string is searched rather than collected, and plain values end the
  // recursion.
  if (node.is_object()) {
    for (const auto& [key, value] : node.items()) {
      if (key == "material" && value.is_string()) out.push_back(value.get<std::string>());
      CollectMaterials(value, out);
    }
  } else if (node.is_array()) {
    for (const auto& value : node) CollectMaterials(value, out);
  }
}

TEST(ContentMaterials, EveryMaterialATemplateNamesIsThere) {
  const std::filesystem::path assets = ::test::RepoRoot() / "assets";
  int checked = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(assets / "Prefab")) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    std::vector<std::string> materials;
    // With exceptions turned off, text that does not parse gives a discarded value, which is
    // neither object nor array and adds no names.
    CollectMaterials(nlohmann::json::parse(in, nullptr, false), materials);
    for (const std::string& material : materials) {
      ++checked;
      EXPECT_TRUE(engine::Resources::Exists(material, engine::ResourceKind::Material))
          << entry.path().filename().string() << " names \"" << material << "\"";
    }
  }
  // Without this, a scan that found no material names at all would pass.
  EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace game
