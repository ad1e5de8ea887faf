// The character view on the committed character: part sizes, the wing pairs,
// the threshold switches, skin dressing, the spin, and the runner and the
// shop preview behaving alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/template/Templates.h"
#include "game/gameplay/ItemParts.h"
#include "game/gameplay/PlayerPart.h"
#include "game/gameplay/PlayerView.h"
#include "game/frame/LocalSave.h"
#include "game/progression/ShopMgr.h"
#include "tests/support/LocalSaveFixture.h"
#include "tests/support/SceneFixture.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Transform;

// Drives a PlayerView on the character template and reads the result back from scales, active
// flags, material names and animator states. A part value is signed: above zero it dresses the
// angel side, below zero the demon side, and its magnitude says how much to show. The main fixture
// builds and resets one figure before a test starts, and tables rebuild it where a case must not
// inherit state. Sizes move over several frames, so a test sends a value, lets frames pass and
// only then measures pieces against their full size. A second fixture dresses the figure from shop
// data, and the last test runs two figures through the same steps and compares their trees.
constexpr const char* CHARACTER = "Prefab/Character/Model";
constexpr float TOL = 2e-3f;

// The running character under "Player", as the start-up scene holds it.
PlayerView* MakeCharacter(const char* rootName = "Player", bool active = true) {
  GameObject* root = GameObject::Create(rootName);
  // The root is switched before the model is put under it, so with active false the model's
  // components are created inside a hidden tree. The shop preview test depends on this order.
  root->SetActive(active);
  GameObject* model = engine::Templates::Instantiate(CHARACTER, root->GetTransform());
  // The true argument lets the search reach components on inactive objects, without which a figure
  // under a hidden root would not be found. Callers assert on the result because a failed
  // instantiation gives null.
  return model ? model->GetComponentInChildren<PlayerView>(true) : nullptr;
}

class PlayerViewTest : public engine::test::SceneFixture {
 protected:
  // The base scene must be set up before the figure is built in it. If the assertion in Build
  // fails here, googletest does not go on to run the test body.
  void SetUp() override {
    SceneFixture::SetUp();
    Build();
  }
  void Build() {
    view = MakeCharacter();
    ASSERT_NE(view, nullptr);
    // Starts a case from the view's own reset state, so expectations do not depend on what the
    // template happens to show when it is instantiated.
    view->Reset();
  }
  // A fresh figure for the next case of a table.
  void Rebuild() {
    // This is the scene fixture's Reset, not the view's. Build must follow it, because the view
    // pointer still refers to the figure of the previous case until it is replaced.
    Reset();
    Build();
  }
  static void Settle() { Frames(12); }  // 3 s: every pop, wing and part tween has landed

  // A piece's size as a fraction of its full size.
  static float Fraction(const WingsView* w) { return w->trWings->LocalScale().x / w->originScale.x; }
  // A head is scaled on its own transform, while a wing piece is scaled on trWings. Only x is
  // read, so these fractions say nothing about the other two axes.
  static float Fraction(const HeadView* h) { return h->GetTransform()->LocalScale().x / h->originScale.x; }
  // Gives the six pieces of one side in member order, so index i is piece i + 1. Pieces do not
  // open in that order, which is why the tables list all six.
  std::array<float, 6> WingFractions(bool angel) const {
    const std::array<WingsView*, 6> p =
        angel ? std::array<WingsView*, 6>{view->angelWings1, view->angelWings2, view->angelWings3, view->angelWings4,
                                          view->angelWings5, view->angelWings6}
              : std::array<WingsView*, 6>{view->demonWings1, view->demonWings2, view->demonWings3, view->demonWings4,
                                          view->demonWings5, view->demonWings6};
    std::array<float, 6> out{};
    for (int i = 0; i < 6; ++i) out[i] = Fraction(p[i]);
    return out;
  }
  // Counts a chord by its own flag, not by whether it is visible in the hierarchy. A weapon shrunk
  // to nothing can therefore still report its chords.
  int ActiveChords() const {
    int n = 0;
    for (GameObject* c : view->angelWeapon->chordList) n += c->ActiveSelf() ? 1 : 0;
    return n;
  }
  // Compares skins by material name: "pifu 1" is the body without an outfit, "pifu" the body under
  // an angel or demon cloth.
  std::string BodySkin() const { return view->skinned->GetMaterial()->name; }

  PlayerView* view = nullptr;
};

TEST_F(PlayerViewTest, SizeFunctionsScaleTheFullSizeByTheValueClampedToZeroToOne) {
  GameObject* go = GameObject::Create("parts");
  auto* head = go->AddComponent<HeadView>();
  auto* wings = go->AddComponent<WingsView>();
  auto* angel = go->AddComponent<AngelWeaponView>();
  auto* demon = go->AddComponent<DemonWeaponView>();
  auto* part = go->AddComponent<PlayerPart>();
  // Three different axis values show that GetSize works from x: 0.25 of {2, 5, 7} has to give 0.5,
  // not 1.25 or 1.75.
  head->originScale = wings->originScale = angel->originScale = demon->originScale = {2, 5, 7};
  // GetHeight runs between these two ends instead of starting at zero: 0.25 gives 1 + 0.25 * 2 =
  // 1.5, and values outside 0 to 1 stop at 1 or 3.
  part->SetHeight(1, 3);
  const struct {
    float value, size, height;
  } cases[] = {{-0.5f, 0, 1}, {0, 0, 1}, {0.25f, 0.5f, 1.5f}, {1, 2, 3}, {1.5f, 2, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_FLOAT_EQ(head->GetSize(c.value), c.size);
    EXPECT_FLOAT_EQ(wings->GetSize(c.value), c.size);
    EXPECT_FLOAT_EQ(angel->GetSize(c.value), c.size);
    EXPECT_FLOAT_EQ(demon->GetSize(c.value), c.size);
    EXPECT_FLOAT_EQ(part->GetHeight(c.value), c.height);
  }
}

TEST_F(PlayerViewTest, WingPiecesOpenInPairsOneThirdOfTheRangeEach) {
  constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    float before;  // shown first (NaN: nothing)
    float value;
    std::array<float, 6> angel, demon;  // pieces 1 to 6
    float wingsValue;
  };
  // Worked out: 0.4999 less a third is about 0.16657, three times that is 0.4997, and taking off
  // 0.0001 leaves 0.4996. The same figure serves both sides, though different pieces are in the
  // middle pair.
  const float h = 3 * (0.4999f - 0.33333334f) - 0.0001f;  // the middle pair at a half
  // The angel side opens 2 and 5 first, then 3 and 6, then 1 and 4. The demon side opens 3 and 4,
  // then 1 and 2, then 5 and 6. In the two cases beyond full, the pieces keep the earlier
  // half-open state while wingsValue still takes the new number, so the two can disagree.
  const Case cases[] = {
      {"zero folds both sides", 1, 0, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, 0.0001f},
      {"a half: 2 and 5 full, 3 and 6 half", NaN, 0.5f, {0, 1, h, 0, 1, h}, {0, 0, 0, 0, 0, 0}, 0.4999f},
      {"full angel", -1, 1, {1, 1, 1, 1, 1, 1}, {0, 0, 0, 0, 0, 0}, 0.9999f},
      {"demon half: 3 and 4 full, 1 and 2 half", 1, -0.5f, {0, 0, 0, 0, 0, 0}, {h, h, 1, 1, 0, 0}, 0.4999f},
      {"full demon", NaN, -1, {0, 0, 0, 0, 0, 0}, {1, 1, 1, 1, 1, 1}, 0.9999f},
      {"beyond full changes no piece", 0.5f, 1.2f, {0, 1, h, 0, 1, h}, {0, 0, 0, 0, 0, 0}, 1.1999f},
      {"beyond full demon changes no piece", -0.5f, -1.2f, {0, 0, 0, 0, 0, 0}, {h, h, 1, 1, 0, 0}, 1.1999f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rebuild();
    // NaN marks a case with no earlier value, and since NaN is not equal even to itself it has to
    // be tested with isnan. The earlier value is settled first, so the second change starts from
    // landed pieces.
    if (!std::isnan(c.before)) {
      view->ChangeView(ItemParts::Wings, c.before);
      Settle();
    }
    view->ChangeView(ItemParts::Wings, c.value);
    Settle();
    const auto angel = WingFractions(true), demon = WingFractions(false);
    // Both sides are checked in every case, which also proves that opening one side folds the
    // other: full angel starts from full demon and must end with all demon pieces at 0.
    for (int i = 0; i < 6; ++i) {
      EXPECT_NEAR(angel[i], c.angel[i], TOL) << "angel piece " << i + 1;
      EXPECT_NEAR(demon[i], c.demon[i], TOL) << "demon piece " << i + 1;
    }
    // Held to a far tighter tolerance than the scales, because the 0.0001 taken off the value is
    // itself part of what is being checked.
    EXPECT_NEAR(view->wingsValue, c.wingsValue, 1e-5f);
  }
}

TEST_F(PlayerViewTest, HeadGrowsOnItsSideAndSwitchesShoesAndTailFromFourFifths) {
  struct Case {
    float before, value;
    float angelHead, demonHead;
    bool tail, angelShoes, demonShoes;
  };
  // The switch includes 0.8 itself: 0.79 leaves the shoes off and 0.8 turns them on. The tail
  // belongs to the demon side alone. The last case comes down from full demon, so the tail and
  // shoes that were on must go off again.
  const Case cases[] = {
      {-1, 0.00005f, 0, 0, false, false, false},  // inside the dead zone: the demon side at 0
      {0, 0.5f, 0.5f, 0, false, false, false},
      {0, 0.8f, 0.8f, 0, false, true, false},
      {0, -0.79f, 0, 0.79f, false, false, false},
      {0, -0.8f, 0, 0.8f, true, false, true},
      {-1, -0.5f, 0, 0.5f, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.before << " then " << c.value);
    Rebuild();
    view->ChangeView(ItemParts::Head, c.before);
    Settle();
    view->ChangeView(ItemParts::Head, c.value);
    Settle();
    EXPECT_NEAR(Fraction(view->angelHead), c.angelHead, TOL);
    EXPECT_NEAR(Fraction(view->demonHead), c.demonHead, TOL);
    EXPECT_EQ(view->demonTail->ActiveSelf(), c.tail);
    EXPECT_EQ(view->goAngelShoes->ActiveSelf(), c.angelShoes);
    EXPECT_EQ(view->goDemonShoes->ActiveSelf(), c.demonShoes);
  }
}

TEST_F(PlayerViewTest, HeadPopsPastItsSizeBeforeSettling) {
  view->ChangeView(ItemParts::Head, 0.5f);
  Frames(1);  // the first quarter second: on its way to 1.5 times the size
  const float growing = Fraction(view->angelHead);
  Settle();
  // The resting size is 0.5, so a larger reading after one frame can only come from the overshoot,
  // whose peak would be 0.75.
  EXPECT_GT(growing, 0.5f);
  EXPECT_NEAR(Fraction(view->angelHead), 0.5f, TOL);
}

TEST_F(PlayerViewTest, AngelWeaponShowsChordsByQuartersOfItsValue) {
  const struct {
    float value;
    int chords;
  } cases[] = {{0.1f, 1}, {0.25f, 1}, {0.26f, 3}, {0.5f, 3}, {0.75f, 6}, {0.76f, 10}, {1, 10}};
  // Upper bounds belong to the lower step: 0.25 still shows 1 chord and 0.26 shows 3, then 0.75
  // shows 6 and 0.76 shows 10. Each case is rebuilt, so chords left on by a smaller or larger
  // value cannot hide a wrong count.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    Rebuild();
    view->ChangeView(ItemParts::Weapon, c.value);
    Settle();
    EXPECT_EQ(ActiveChords(), c.chords);
    // The chord count moves in steps, but the weapon's scale follows the value continuously
    // through GetSize.
    EXPECT_NEAR(view->angelWeapon->GetTransform()->LocalScale().x, view->angelWeapon->GetSize(c.value), TOL);
  }
}

TEST_F(PlayerViewTest, DemonWeaponGrowsItsShaftThenScalesItsParts) {
  const struct {
    float value, shaft, parts;
  } cases[] = {{0.25f, 0.5f, 0}, {0.5f, 1, 0}, {0.6f, 1, 0.5f}, {0.9f, 1, 1}};
  // The shaft uses up the first half of the range, so 0.25 gives half a shaft and 0.5 a whole one
  // with the parts still at 0. Past that the shaft stays full and the parts grow: half size at
  // 0.6, full by 0.9.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    Rebuild();
    view->ChangeView(ItemParts::Weapon, -c.value);
    Settle();
    DemonWeaponView* w = view->demonWeapon;
    EXPECT_NEAR(w->GetTransform()->LocalScale().x / w->originScale.x, c.shaft, TOL);
    // An empty list would let the loop below pass without checking a single part.
    ASSERT_FALSE(w->partList.empty());
    for (Transform* part : w->partList) EXPECT_NEAR(part->LocalScale().x, c.parts, TOL) << part->GetGameObject()->Name();
  }
}

// Weapons differ from heads and wings here: showing one side does not clear the other. The demon
// weapon must stay as -0.6 left it, with a full shaft and parts at 0.5, while 0.3 falls in the
// second quarter and shows 3 angel chords.
TEST_F(PlayerViewTest, TurningFromDemonToAngelWeaponKeepsTheDemonWeaponAndPopsTheAngelOne) {
  view->ChangeView(ItemParts::Weapon, -0.6f);
  Settle();
  view->ChangeView(ItemParts::Weapon, 0.3f);
  Settle();
  DemonWeaponView* demon = view->demonWeapon;
  EXPECT_NEAR(demon->GetTransform()->LocalScale().x, demon->originScale.x, TOL);
  for (Transform* part : demon->partList) EXPECT_NEAR(part->LocalScale().x, 0.5f, TOL);
  EXPECT_NEAR(view->angelWeapon->GetTransform()->LocalScale().x, view->angelWeapon->GetSize(0.3f), TOL);
  EXPECT_EQ(ActiveChords(), 3);
}

TEST_F(PlayerViewTest, AZeroWeaponShrinksTheAngelOneKeepingItsChordsAndLeavesTheDemonOne) {
  view->ChangeView(ItemParts::Weapon, 0.6f);
  // A size set by hand that is neither nothing nor full, so any later write to the demon weapon
  // would show up as a change from 0.4.
  view->demonWeapon->GetTransform()->SetLocalScale(engine::Vec3(0.4f));
  Settle();
  view->ChangeView(ItemParts::Weapon, 0);
  Settle();
  EXPECT_NEAR(view->angelWeapon->GetTransform()->LocalScale().x, 0, TOL);
  // The 6 chords are those of the earlier 0.6. Zero takes the weapon's scale down without touching
  // the chord flags, so code that reads the flags must not take them for a visible weapon.
  EXPECT_EQ(ActiveChords(), 6);
  EXPECT_NEAR(view->demonWeapon->GetTransform()->LocalScale().x, 0.4f, TOL);
}

TEST_F(PlayerViewTest, ClothesBodyAndHairSwitchAtNinetyNineHundredths) {
  const struct {
    float value;
    bool angelCloth, demonCloth;
    const char* skin;
    bool angelHair, demonHair, normalHair;
  } cases[] = {
      {0.98f, false, false, "pifu 1", false, false, true}, {0.99f, true, false, "pifu", true, false, false},
      {-0.99f, false, true, "pifu", false, true, false},   {-0.5f, false, false, "pifu 1", false, false, true},
      {0, false, false, "pifu 1", false, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    // The figure is not rebuilt between cases. Sending the opposite value first means that 0.99,
    // for instance, has to take off the demon cloth and hair that -0.99 has just put on.
    view->ChangeCloth(-c.value);  // start from the other side
    view->ChangeHair(-c.value, false);
    view->ChangeCloth(c.value);
    view->ChangeHair(c.value, false);
    EXPECT_EQ(view->angelCloth->ActiveSelf(), c.angelCloth);
    EXPECT_EQ(view->demonCloth->ActiveSelf(), c.demonCloth);
    // The skin changes with the cloth at the same threshold, so at 0.98 the body must still wear
    // "pifu 1".
    EXPECT_EQ(BodySkin(), c.skin);
    EXPECT_EQ(view->angelHair->ActiveSelf(), c.angelHair);
    EXPECT_EQ(view->demonHair->ActiveSelf(), c.demonHair);
    EXPECT_EQ(view->normalHair->ActiveSelf(), c.normalHair);
  }
}

TEST_F(PlayerViewTest, EveryBareSkinSurfaceWearsTheBodyMaterial) {
  // The face has a renderer of its own, apart from the skinned body, and has to be given the
  // body's material separately. Otherwise the two would differ in skin once a cloth is put on.
  Transform* face = view->GetTransform()->Find(
      "Bip001 Pelvis/Bip001 Spine/Bip001 Spine1/Bip001 Spine2/Bip001 Spine3/Bip001 Neck/Bip001 Head/face");
  ASSERT_NE(face, nullptr);
  auto* r = face->GetGameObject()->GetComponent<engine::MeshRenderer>();
  view->ChangeCloth(1);
  EXPECT_EQ(r->GetMaterial()->name, "pifu");
  view->Reset();
  EXPECT_EQ(r->GetMaterial()->name, "pifu 1");
}

TEST_F(PlayerViewTest, HairThatIsNotANumberChangesNothing) {
  view->ChangeHair(1, false);
  // Every ordered comparison with NaN is false, so a plain chain of thresholds would end in its
  // last branch and could swap the angel hair for the normal one.
  view->ChangeHair(std::numeric_limits<float>::quiet_NaN(), false);
  EXPECT_TRUE(view->angelHair->ActiveSelf());
  EXPECT_FALSE(view->normalHair->ActiveSelf());
}

TEST_F(PlayerViewTest, APartValueThatIsNotANumberLeavesEveryPartAsItWas) {
  for (ItemParts part : {ItemParts::Head, ItemParts::Wings, ItemParts::Weapon}) view->ChangeView(part, -0.6f);
  Settle();
  // Capture starts after the valid values have been sent, so the warning found below comes from
  // the NaN calls.
  engine::LogCapture log;
  for (ItemParts part : {ItemParts::Head, ItemParts::Wings, ItemParts::Weapon})
    view->ChangeView(part, std::numeric_limits<float>::quiet_NaN());
  Settle();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "PlayerView: no number for Wings, the part keeps its size"));
  EXPECT_NEAR(Fraction(view->demonHead), 0.6f, TOL);
  // Index 2 is piece 3, which belongs to the first demon pair and is therefore already full at
  // 0.6.
  EXPECT_NEAR(WingFractions(false)[2], 1, TOL);
  EXPECT_NEAR(view->demonWeapon->GetTransform()->LocalScale().x, view->demonWeapon->originScale.x, TOL);
  // The stored value must survive as well as the pieces: 0.6 less 0.0001. A NaN kept here would
  // spoil later comparisons even if the wings looked right.
  EXPECT_NEAR(view->wingsValue, 0.5999f, 1e-5f);
}

TEST_F(PlayerViewTest, EachSetterShowsExactlyThePieceOfItsNameAndAnUnknownNameHidesTheSet) {
  using Setter = std::function<void(PlayerView&, std::string_view)>;
  // Each row pairs a setter with a pointer to the map it should affect, so one loop can check all
  // seven sets. A new set needs its row here to be covered.
  const struct {
    const char* name;
    Setter set;
    PlayerView::PieceMap PlayerView::*map;
  } sets[] = {
      {"angel cloth", [](PlayerView& v, std::string_view n) { v.SetAngelCloth(n); }, &PlayerView::angelClothDic},
      {"demon cloth", [](PlayerView& v, std::string_view n) { v.SetDemonCloth(n); }, &PlayerView::demonClothDic},
      {"angel shoes", [](PlayerView& v, std::string_view n) { v.SetAngelShoes(n); }, &PlayerView::angelShoesDic},
      {"demon shoes", [](PlayerView& v, std::string_view n) { v.SetDemonShoes(n); }, &PlayerView::demonShoesDic},
      {"angel hair", [](PlayerView& v, std::string_view n) { v.SetAngelHair(n); }, &PlayerView::angelHairDic},
      {"demon hair", [](PlayerView& v, std::string_view n) { v.SetDemonHair(n); }, &PlayerView::demonHairDic},
      {"normal hair", [](PlayerView& v, std::string_view n) { v.SetNormalHair(n); }, &PlayerView::normalHairDic},
  };
  for (const auto& s : sets) {
    SCOPED_TRACE(s.name);
    const PlayerView::PieceMap& map = view->*s.map;
    // With fewer than two pieces, showing one and hiding the rest could not be told from simply
    // showing everything.
    ASSERT_GE(map.size(), 2u);
    s.set(*view, "2");
    for (const auto& [key, piece] : map) EXPECT_EQ(piece->ActiveSelf(), key == "2") << key;
    // No piece answers to "9", and the set then goes empty instead of keeping "2" or falling back
    // to a default.
    s.set(*view, "9");
    for (const auto& [key, piece] : map) EXPECT_FALSE(piece->ActiveSelf()) << key;
  }
}

TEST_F(PlayerViewTest, SetSkinDressesTheSetOfItsCategoryAndPresents) {
  // Cloth and shoes go to the set of their own side, while one hair choice goes to all three hair
  // sets, since any of them may be the one on show.
  const struct {
    ShopType type;
    ShopItemType item;
    std::vector<PlayerView::PieceMap PlayerView::*> dressed;
  } cases[] = {
      {ShopType::Angel, ShopItemType::Cloth, {&PlayerView::angelClothDic}},
      {ShopType::Demon, ShopItemType::Cloth, {&PlayerView::demonClothDic}},
      {ShopType::Angel, ShopItemType::Shoe, {&PlayerView::angelShoesDic}},
      {ShopType::Demon, ShopItemType::Shoe, {&PlayerView::demonShoesDic}},
      {ShopType::Hair, ShopItemType::Hair, {&PlayerView::angelHairDic, &PlayerView::demonHairDic,
                                            &PlayerView::normalHairDic}},
  };
  const std::vector<PlayerView::PieceMap PlayerView::*> all{
      &PlayerView::angelClothDic, &PlayerView::demonClothDic, &PlayerView::angelShoesDic, &PlayerView::demonShoesDic,
      &PlayerView::angelHairDic,  &PlayerView::demonHairDic,  &PlayerView::normalHairDic};
  for (const auto& c : cases) {
    SCOPED_TRACE(EnumName(c.type) + EnumName(c.item));
    Rebuild();
    // Puts every set on piece "1" first, so a set that SetSkin should leave alone can be told from
    // one it dressed in "3".
    for (auto map : all)
      for (const auto& [key, piece] : view->*map) piece->SetActive(key == "1");
    view->SetSkin(c.type, c.item, "3", false);
    for (auto map : all) {
      const bool dressed = std::find(c.dressed.begin(), c.dressed.end(), map) != c.dressed.end();
      for (const auto& [key, piece] : view->*map)
        EXPECT_EQ(piece->ActiveSelf(), key == (dressed ? "3" : "1")) << key;
    }
    EXPECT_TRUE(view->animPlayer->IsTriggerSet("Present"));
    // Only the range is checked, as the test does not fix which of the five variants is chosen.
    const int variant = view->animPlayer->GetInteger("Change");
    EXPECT_GE(variant, 1);
    EXPECT_LE(variant, 5);
  }
}

// The spawned effects, found by their pooled names.
std::vector<GameObject*> Effects(const std::string& name) {
  std::vector<GameObject*> out;
  std::function<void(Transform*)> walk = [&](Transform* t) {
    // Instances carry the "(Clone)" suffix of an instantiated template. Inactive ones are left
    // out, so an effect that exists but is switched off does not count as spawned.
    if (t->GetGameObject()->Name() == name + "(Clone)" && t->GetGameObject()->ActiveInHierarchy())
      out.push_back(t->GetGameObject());
    for (int i = 0; i < t->ChildCount(); ++i) walk(t->GetChild(i));
  };
  for (const auto& root : engine::World::Get().Roots()) walk(root->GetTransform());
  return out;
}

TEST_F(PlayerViewTest, AnEffectSkinSpawnsItsTrailAboveTheFigureOnlyWhenAskedTo) {
  // Moves the figure off the origin through an ancestor, so an effect placed at the world origin,
  // or at the figure's local position, would miss the expected point.
  view->GetTransform()->Parent()->Parent()->SetPosition({1, 0, 4});
  view->SetSkin(ShopType::Angel, ShopItemType::Effect, "2", false);
  EXPECT_TRUE(Effects("xingxing").empty());
  EXPECT_TRUE(view->animPlayer->IsTriggerSet("Present"));
  view->SetSkin(ShopType::Angel, ShopItemType::Effect, "2", true);
  const auto spawned = Effects("xingxing");
  ASSERT_EQ(spawned.size(), 1u);
  const engine::Vec3 at = spawned[0]->GetTransform()->Position();
  const engine::Vec3 expected = view->GetTransform()->Position() + engine::Vec3(0, 0.5f, 0);
  EXPECT_NEAR(at.x, expected.x, 1e-4f);
  EXPECT_NEAR(at.y, expected.y, 1e-4f);
  EXPECT_NEAR(at.z, expected.z, 1e-4f);
  // Neither "0" nor "7" may bring up one of the trails named below, even with spawning asked for.
  view->SetSkin(ShopType::Demon, ShopItemType::Effect, "0", true);
  view->SetSkin(ShopType::Demon, ShopItemType::Effect, "7", true);
  EXPECT_TRUE(Effects("bianfu").empty() && Effects("guihun").empty() && Effects("huaban_hong").empty());
}

TEST_F(PlayerViewTest, ASecondSpinWhileSpinningIsIgnored) {
  Transform* body = view->GetTransform()->Parent();
  view->DoRotate();
  Frames(1);
  const engine::Quat halfway = body->LocalRotation();
  EXPECT_TRUE(view->isRotate);
  view->DoRotate();  // would start again from no turn
  // A quaternion and its negative are the same rotation, so the absolute dot product is compared
  // with 1. No frame runs between the two readings, so a restarted spin would show as a jump back.
  EXPECT_NEAR(std::abs(glm::dot(body->LocalRotation(), halfway)), 1, 1e-5f);
  Frames(2);
  // One frame before and two after make 0.75 s, by which time the spin must have ended and the
  // body be back at no turn.
  EXPECT_FALSE(view->isRotate);
  EXPECT_NEAR(std::abs(glm::dot(body->LocalRotation(), engine::Quat(1, 0, 0, 0))), 1, 1e-4f);
}

TEST_F(PlayerViewTest, AfterASpinTheFigureWalksOrFliesOnAndAFlyerBeatsItsWings) {
  for (bool flying : {false, true}) {
    SCOPED_TRACE(flying ? "flying" : "walking");
    Rebuild();
    // AllSet puts the figure in flight, and the spin has to return to that state instead of always
    // going back to walking. Both wing animators are expected to react, although only the angel
    // side is dressed.
    if (flying) view->AllSet(true);
    Frames(1);
    view->DoRotate();
    Frames(3);
    EXPECT_EQ(view->animPlayer->CurrentStateName(), flying ? "Fly" : "Walk");
    EXPECT_EQ(view->animAngelWings->CurrentStateName(), flying ? "Show" : "Idle");
    EXPECT_EQ(view->animDemonWings->CurrentStateName(), flying ? "Show" : "Idle");
  }
}

TEST_F(PlayerViewTest, ResetPutsTheCryingCloseUpAway) {
  // Taken before SetCry moves the camera. Hiding the camera alone would not be enough: Reset also
  // has to bring it back to this place, or the next close-up would start from where the last one
  // ended.
  const engine::Vec3 origin = view->goCamera->GetTransform()->LocalPosition();
  view->SetCry();
  Settle();
  EXPECT_TRUE(view->goCamera->ActiveSelf());
  EXPECT_TRUE(view->goBackground->ActiveSelf());
  EXPECT_TRUE(view->ps1->GetGameObject()->ActiveSelf());
  EXPECT_GT(glm::length(view->goCamera->GetTransform()->LocalPosition() - origin), 0.1f);
  view->Reset();
  EXPECT_FALSE(view->goCamera->ActiveSelf());
  EXPECT_FALSE(view->goBackground->ActiveSelf());
  EXPECT_FALSE(view->ps1->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(view->ps2->GetGameObject()->ActiveSelf());
  EXPECT_LT(glm::length(view->goCamera->GetTransform()->LocalPosition() - origin), 1e-5f);
}

TEST_F(PlayerViewTest, ResetFoldsAWingThatWasStillOpening) {
  view->ChangeView(ItemParts::Wings, 1);
  Frames(1);
  // Reset falls in the middle of the opening. The frames that follow give any tween left running
  // time to write its full size over the folded wing, so Reset has to stop it as well.
  view->Reset();
  Settle();
  for (float f : WingFractions(true)) EXPECT_NEAR(f, 0, TOL);
}

TEST_F(PlayerViewTest, AllSetShowsTheWholeFlyingFigureOfOneSideAndLeavesTheOther) {
  for (bool angel : {true, false}) {
    SCOPED_TRACE(angel ? "angel" : "demon");
    Rebuild();
    // Half a head stays below the 0.8 switch, so the other side brings no shoes or tail into the
    // checks below.
    view->ChangeView(ItemParts::Head, angel ? -0.5f : 0.5f);  // a little of the other side first
    Settle();
    view->AllSet(angel);
    EXPECT_TRUE(view->animPlayer->IsTriggerSet("Fly"));
    Settle();
    EXPECT_TRUE(view->isFly);
    EXPECT_NEAR(Fraction(angel ? view->angelHead : view->demonHead), 1, TOL);
    EXPECT_NEAR(Fraction(angel ? view->demonHead : view->angelHead), 0.5f, TOL);  // not cleared
    for (float f : WingFractions(angel)) EXPECT_NEAR(f, 1, TOL);
    EXPECT_EQ((angel ? view->angelHair : view->demonHair)->ActiveSelf(), true);
    EXPECT_EQ((angel ? view->angelCloth : view->demonCloth)->ActiveSelf(), true);
    EXPECT_EQ(view->goAngelShoes->ActiveSelf(), angel);
    EXPECT_EQ(view->goDemonShoes->ActiveSelf(), !angel);
    EXPECT_EQ(BodySkin(), "pifu");
    // All 10 chords mean the weapon was shown at a value above 0.75. The demon weapon has no
    // chords to count.
    if (angel) EXPECT_EQ(ActiveChords(), 10);
    view->SetWalk();
    EXPECT_FALSE(view->isFly);
  }
}

TEST_F(PlayerViewTest, TheShopOutfitOfACategoryShowsAtOnceAndTheHairOutfitKeepsTheClothes) {
  const struct {
    ShopType type;
    float angelHead, demonHead, angelWings, demonWings;
    bool angelCloth, demonCloth, angelShoes, demonShoes, angelHair, demonHair, normalHair;
  } cases[] = {
      {ShopType::Angel, 1, 0, 1, 0, true, false, true, false, true, false, false},
      {ShopType::Demon, 0, 1, 0, 1, false, true, false, true, false, true, false},
      {ShopType::Hair, 0, 0, 0, 0, true, false, false, false, false, false, true},  // cloth as before
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(EnumName(c.type));
    Rebuild();
    // Gives the hair outfit something to keep. Without it the expected angel cloth and the "pifu"
    // skin of the last row could not come about, because that row puts on no cloth itself.
    view->ChangeCloth(1);
    view->SetCloth(c.type);
    Frames(1);  // the wing pieces land at once, the heads pop
    // Piece 1 is in the last angel pair to open, so finding it full after a single frame shows
    // that the opening was skipped.
    EXPECT_NEAR(WingFractions(true)[0], c.angelWings, TOL);
    EXPECT_NEAR(WingFractions(false)[0], c.demonWings, TOL);
    Settle();
    EXPECT_NEAR(Fraction(view->angelHead), c.angelHead, TOL);
    EXPECT_NEAR(Fraction(view->demonHead), c.demonHead, TOL);
    EXPECT_EQ(view->angelCloth->ActiveSelf(), c.angelCloth);
    EXPECT_EQ(view->demonCloth->ActiveSelf(), c.demonCloth);
    EXPECT_EQ(view->goAngelShoes->ActiveSelf(), c.angelShoes);
    EXPECT_EQ(view->goDemonShoes->ActiveSelf(), c.demonShoes);
    EXPECT_EQ(view->angelHair->ActiveSelf(), c.angelHair);
    EXPECT_EQ(view->demonHair->ActiveSelf(), c.demonHair);
    EXPECT_EQ(view->normalHair->ActiveSelf(), c.normalHair);
    EXPECT_EQ(BodySkin(), "pifu");
    EXPECT_EQ(ActiveChords(), 0);
  }
}

// Dressing from what the shop says is worn, on a fresh store.
class PlayerViewDressTest : public test::LocalSaveFixture {
 protected:
  void SetUp() override {
    LocalSaveFixture::SetUp();
    // The scene is emptied after the save is ready, and TearDown goes the other way round, so
    // figures are cleared away before the store they were dressed from.
    engine::test::ResetScene();
  }
  void TearDown() override {
    engine::test::ResetScene();
    LocalSaveFixture::TearDown();
  }
};

TEST_F(PlayerViewDressTest, InitWearsThePiecesTheShopHasOnAndHairGoesToAllThreeSets) {
  // The keys join the shop category and the item kind, which is why hair reads "HairHair". The
  // four clothes and shoe sets get different numbers, so a piece sent to the wrong set is noticed.
  ShopMgr::Instance().SetPlayerSkin("AngelCloth", "4");
  ShopMgr::Instance().SetPlayerSkin("DemonCloth", "2");
  ShopMgr::Instance().SetPlayerSkin("AngelShoe", "3");
  ShopMgr::Instance().SetPlayerSkin("DemonShoe", "1");
  ShopMgr::Instance().SetPlayerSkin("HairHair", "5");
  PlayerView* view = MakeCharacter();
  ASSERT_NE(view, nullptr);
  // Dressing happens here, so the store has to be filled before this call.
  view->Init();
  const struct {
    const PlayerView::PieceMap* map;
    const char* worn;
  } sets[] = {{&view->angelClothDic, "4"}, {&view->demonClothDic, "2"}, {&view->angelShoesDic, "3"},
              {&view->demonShoesDic, "1"}, {&view->angelHairDic, "5"},  {&view->demonHairDic, "5"},
              {&view->normalHairDic, "5"}};
  for (const auto& set : sets)
    for (const auto& [key, piece] : *set.map) EXPECT_EQ(piece->ActiveSelf(), key == set.worn) << set.worn << " " << key;
}

// Every object of the two trees, in the same order: its name, scale and shown state.
void ExpectSameTrees(Transform* a, Transform* b, const std::string& path) {
  ASSERT_EQ(a->GetGameObject()->Name(), b->GetGameObject()->Name()) << path;
  EXPECT_EQ(a->GetGameObject()->ActiveSelf(), b->GetGameObject()->ActiveSelf()) << path;
  for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(a->LocalScale()[axis], b->LocalScale()[axis], 1e-5f) << path;
  // The loop below indexes both trees by the count of the first, so a mismatch has to stop this
  // level. The assertion returns from this call alone, and the remaining siblings are still
  // compared.
  ASSERT_EQ(a->ChildCount(), b->ChildCount()) << path;
  for (int i = 0; i < a->ChildCount(); ++i)
    ExpectSameTrees(a->GetChild(i), b->GetChild(i), path + "/" + a->GetChild(i)->GetGameObject()->Name());
}

TEST_F(PlayerViewTest, TheShopPreviewSetUpWhileHiddenBehavesLikeTheRunner) {
  // The shop resets its preview before it is ever shown.
  PlayerView* shop = MakeCharacter("ShopView", false);
  ASSERT_NE(shop, nullptr);
  GameObject* shopRoot = shop->GetTransform()->Root()->GetGameObject();
  // Runs while the whole tree is inactive, so the view must be able to find its pieces and their
  // full sizes without having been active first.
  shop->Reset();
  const std::vector<std::function<void(PlayerView&)>> steps{
      [](PlayerView& v) { v.SetAngelCloth("2"); },
      [](PlayerView& v) { v.ChangeView(ItemParts::Head, 0.6f); },
      [](PlayerView& v) { v.ChangeView(ItemParts::Wings, -0.7f); },
      [](PlayerView& v) { v.ChangeView(ItemParts::Weapon, -0.9f); },
      [](PlayerView& v) { v.ChangeView(ItemParts::Weapon, 0.8f); },
      [](PlayerView& v) { v.ChangeCloth(1); },
      [](PlayerView& v) { v.ChangeHair(-1, false); },
  };
  shopRoot->SetActive(true);
  // Both figures get a step before the next one begins, and no frame runs until the end, so their
  // tweens start together. The two weapon steps in a row also cover a change of side before the
  // first has moved.
  for (const auto& step : steps) {
    step(*view);
    step(*shop);
  }
  Settle();
  ExpectSameTrees(view->GetTransform(), shop->GetTransform(), "Bip001");
  EXPECT_GT(Fraction(shop->angelHead), 0.5f);  // it grew from its full size, not from nothing
}

}  // namespace
}  // namespace game
