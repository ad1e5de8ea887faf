/*
 * Loads small JSON material files and checks the resulting colours, flags, shared objects and log
 * lines, then carries those materials into mesh renderers and the scene's render settings. The
 * material tests write their own files under a temporary asset root and load them by path without
 * the ".mat.json" ending. The settings tests keep the root that the base fixture sets, so their
 * sky materials come from the game's assets. Tests that expect log lines start the capture before
 * the call that logs.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/log/Log.h"
#include "engine/render/RenderResources.h"
#include "engine/template/ComponentRegistry.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/support/TempAssets.h"

namespace rendertest {
namespace {

class MaterialTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    Resources::SetRoot(assets_.Root());  // after the reset, which points back at the game's assets
    Write("Glow", R"({"colour": "FF000080", "texture": "Atlas/UI/dot", "lit": false, "transparent": true})");
    Write("Plain", "{}");
    Write("Odd", R"({"colour": "00FF00", "shine": 3, "lit": "yes"})");
    // The text ends after the key, so the parser fails, unlike "Odd", which is valid JSON with bad
    // contents.
    Write("Broken", "{ \"colour\": ");
    Write("Sky", R"({"colour": [0, 0, 1], "horizonColour": "FFFFFF", "lit": false})");
  }
  void Write(const std::string& name, const std::string& json) { assets_.Write("Material/" + name + ".mat.json", json); }
  ::test::TempAssets assets_;
};

TEST_F(MaterialTest, AMaterialFileGivesItsColourTextureLightingAndBlending) {
  auto glow = render::LoadMaterial("Material/Glow");
  ASSERT_TRUE(glow);
  EXPECT_EQ(glow->name, "Glow");
  // The last two hex digits are the alpha: 80 is 128, so about 0.502 of full.
  EXPECT_NEAR(glow->colour.a, 128 / 255.0f, 1e-6f);
  EXPECT_EQ(glow->colour.r, 1);
  EXPECT_EQ(glow->texture, "Atlas/UI/dot");
  EXPECT_FALSE(glow->lit);
  EXPECT_TRUE(glow->transparent);
  EXPECT_EQ(render::LoadMaterial("Material/Glow"), glow) << "one object per path";

  auto plain = render::LoadMaterial("Material/Plain");
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->colour, Color::White());
  EXPECT_TRUE(plain->lit);
  EXPECT_FALSE(plain->transparent);
  EXPECT_FALSE(plain->hasHorizonColour);

  auto sky = render::LoadMaterial("Material/Sky");
  ASSERT_TRUE(sky);
  // Three numbers in an array leave the alpha at 1, as six hex digits do.
  EXPECT_EQ(sky->colour, (Color{0, 0, 1, 1}));
  EXPECT_TRUE(sky->hasHorizonColour);
  EXPECT_EQ(sky->horizonColour, Color::White());
}

TEST_F(MaterialTest, UnknownKeysAndWrongTypesAreLoggedAndTheRestStillLoads) {
  LogCapture log;
  auto odd = render::LoadMaterial("Material/Odd");
  ASSERT_TRUE(odd);
  EXPECT_EQ(odd->colour, (Color{0, 1, 0, 1}));
  EXPECT_TRUE(odd->lit) << "the default stays";
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "render: material Odd has an unknown key \"shine\""));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "render: material Odd: \"lit\" has the wrong type"));
}

TEST_F(MaterialTest, AMissingOrBrokenMaterialLogsOnceAndGivesNothing) {
  LogCapture log;
  EXPECT_FALSE(render::LoadMaterial("Material/Missing"));
  // The repeat is the point: the count of 1 below holds only if the second failed load stays
  // silent.
  EXPECT_FALSE(render::LoadMaterial("Material/Missing"));
  EXPECT_EQ(log.Count("render: material \"Material/Missing\" not found"), 1);
  EXPECT_FALSE(render::LoadMaterial("Material/Broken"));
  // A file that exists but can't be parsed is logged with its full path on disk, a missing one
  // with the asset path asked for.
  EXPECT_TRUE(log.Contains("render: the material " + (assets_.Root() / "Material/Broken.mat.json").string() +
                           " is not valid JSON"));
}

TEST_F(MaterialTest, AMeshRendererTakesItsMaterialByPathAndItsColourOverride) {
  GameObject* go = GameObject::Create("Box");
  auto* r = go->AddComponent<MeshRenderer>();
  const ComponentType* type = ComponentRegistry::Find("MeshRenderer");
  ASSERT_TRUE(type);
  // A null colour means no override, which is different from white or black.
  ComponentRegistry::ReadFields(*type, *r, {{"mesh", "Sphere"}, {"material", "Material/Glow"}, {"colour", nullptr}});
  EXPECT_EQ(r->GetMesh(), Mesh::Primitive("Sphere"));
  EXPECT_EQ(r->GetMaterial(), render::LoadMaterial("Material/Glow"));
  EXPECT_EQ(r->EffectiveColour(), r->GetMaterial()->colour) << "no override: the material's colour";
  ComponentRegistry::ReadFields(*type, *r, {{"colour", "0000FF"}});
  EXPECT_EQ(r->EffectiveColour(), (Color{0, 0, 1, 1}));
  // A colour read as hex is written back as four numbers; the JSON library compares integers and
  // floats by value, so 1 matches 1.0.
  EXPECT_EQ(ComponentRegistry::WriteFields(*type, *r)["colour"], nlohmann::json::array({0, 0, 1, 1}));
  r->ClearColour();
  // Clearing the override writes null again, the same form that was read above, so the state
  // survives a round trip.
  EXPECT_TRUE(ComponentRegistry::WriteFields(*type, *r)["colour"].is_null());

  r->SetMaterial(render::LoadMaterial("Material/Plain"));
  // Setting the object also updates the path field, and to the full path, though the material's
  // own name is just "Plain".
  EXPECT_EQ(r->material, "Material/Plain");
  r->SetMaterial(std::string("Material/Sky"));
  EXPECT_EQ(r->GetMaterial()->name, "Sky") << "a new path is loaded on next use";
}

class RenderSettingsTest : public RenderFixture {};

TEST_F(RenderSettingsTest, TheSceneWideSwitchesChangeTheActiveSettings) {
  GameObject* go = GameObject::Create("RenderSettings");
  auto* s = go->AddComponent<RenderSettings>();
  // Only the path is set on the component; the static call finds the active settings and loads the
  // material from it.
  s->skyMaterial = "Material/tiankong";
  EXPECT_EQ(RenderSettings::Skybox()->name, "tiankong");
  RenderSettings::SetSkybox(render::LoadMaterial("Material/tiankong_hong"));
  // The setter stores the material's path in the component, not just the object.
  EXPECT_EQ(s->skyMaterial, "Material/tiankong_hong");
  RenderSettings::SetFog(true);
  RenderSettings::SetFogColour({1, 0, 0, 1});
  RenderSettings::SetFogStartDistance(24.1f);
  RenderSettings::SetFogEndDistance(58.2f);
  EXPECT_TRUE(s->fog);
  EXPECT_EQ(s->fogColour, (Color{1, 0, 0, 1}));
  EXPECT_FLOAT_EQ(s->fogStart, 24.1f);
  EXPECT_FLOAT_EQ(s->fogEnd, 58.2f);
}

TEST_F(RenderSettingsTest, WithoutSettingsInTheSceneASwitchIsLoggedAndIgnored) {
  LogCapture log;
  RenderSettings::SetFog(true);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "render: no RenderSettings in the scene; the fog is ignored"));
  EXPECT_FALSE(RenderSettings::Skybox());
}

}  // namespace
}  // namespace rendertest
