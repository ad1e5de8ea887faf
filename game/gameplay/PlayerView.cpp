/*
 * Dresses, sizes and animates the runner's figure. Create looks up the child objects once and
 * caches them; the later calls work on these cached pointers and skip one that is null. During a
 * run, ChangeView turns a signed value into the size of a head, wing or weapon part, positive for
 * the angel side, while ChangeCloth and ChangeHair swap whole sets once a threshold is reached.
 * The shop goes through SetCloth and SetSkin, which use the same sets and end in a presenting
 * animation. Reset brings the figure and its close-up camera back to the starting look, and isFly
 * and isRotate tie the spin to the animation that follows it.
 */
#include "game/gameplay/PlayerView.h"

#include <array>
#include <cmath>
#include <optional>
#include <utility>

#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "engine/tween/TweenTo.h"
#include "engine/tween/Tweens.h"
#include "game/frame/LocalAssetMgr.h"
#include "game/frame/ParticleMgr.h"
#include "game/frame/Util.h"
#include "game/gameplay/ItemParts.h"
#include "game/gameplay/SkinEffects.h"
#include "game/progression/ShopMgr.h"

namespace game {

REGISTER_COMPONENT(PlayerView, engine::Field("walkAnimSpeed", &PlayerView::walkAnimSpeed));

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vec3;

// The bone paths start at the view's own object and must match the model's node names exactly. A
// renamed bone makes the lookups through it fail, which leaves those parts null and logs a
// warning.
constexpr std::string_view SPINE2 = "Bip001 Pelvis/Bip001 Spine/Bip001 Spine1/Bip001 Spine2";
constexpr std::string_view HEAD =
    "Bip001 Pelvis/Bip001 Spine/Bip001 Spine1/Bip001 Spine2/Bip001 Spine3/Bip001 Neck/Bip001 Head";
constexpr std::string_view RIGHT_FINGER =
    "Bip001 Pelvis/Bip001 Spine/Bip001 Spine1/Bip001 Spine2/Bip001 Spine3/Bip001 Neck/Bip001 R Clavicle/"
    "Bip001 R UpperArm/Bip001 R Forearm/Bip001 R Hand/Bip001 R Finger2";

constexpr float THIRD = 0.33333334f;
constexpr float TWO_THIRDS = 0.6666667f;
constexpr float SPIN_TIME = 0.5f;
constexpr float CAMERA_TIME = 1.0f;
constexpr float EFFECT_RAISE = 0.5f;
constexpr int PRESENT_VARIANTS = 5;

std::string Path(std::string_view base, std::string_view leaf) {
  std::string p(base);
  p += '/';
  p += leaf;
  return p;
}

// A missing child is logged and comes back as null instead of stopping the setup, so whoever uses
// the result has to allow for null. The root itself must not be null.
GameObject* ChildObject(const GameObject* root, std::string_view path) {
  Transform* found = root->GetTransform()->Find(path);
  if (!found) engine::Log::Warning("PlayerView: missing child " + std::string(path));
  return found ? found->GetGameObject() : nullptr;
}

// Same contract as ChildObject, but for a component: a warning and null when the path or the
// component is not there.
template <class T>
T* ChildControl(const GameObject* root, std::string_view path) {
  T* found = Util::GetChildControl<T>(root, path);
  if (!found) engine::Log::Warning("PlayerView: missing component at " + std::string(path));
  return found;
}


}  // namespace

// ---------------------------------------------------------------------------
// Creation

void PlayerView::Create() {
  // Init and Reset both call this, so the work must run only once. A second pass would record the
  // camera's current pose as its origin, even after ChangeCamera has moved it.
  if (created_) return;
  created_ = true;
  // This has to come first, because the steps below read the pointers it fills.
  ResolveHierarchy();
  CreateParts();
  // Both wing roots are switched on here; from then on the sizes of the single pieces decide what
  // shows, until ChangeWings switches the roots.
  Util::SetActive(animAngelWings ? animAngelWings->GetGameObject() : nullptr, true);
  Util::SetActive(animDemonWings ? animDemonWings->GetGameObject() : nullptr, true);
  BuildSkinMaps();
  LoadSkins();
  // The local pose is taken before a camera move can start, so Reset has the true starting pose to
  // return to.
  if (goCamera) {
    originCameraPos = goCamera->GetTransform()->LocalPosition();
    originCameraEul = goCamera->GetTransform()->LocalEulerAngles();
  }
  Util::SetActive(ps1 ? ps1->GetGameObject() : nullptr, false);
  Util::SetActive(ps2 ? ps2->GetGameObject() : nullptr, false);
  Util::SetActive(goBackground, false);
  Util::SetActive(goDemonShoes, false);
  Util::SetActive(goAngelShoes, false);
}

// The lookups span three levels: the view's own object holds the bones and the clothing sets, its
// parent the animator and the torso, and its grandparent the camera and the background. Moving the
// view to another level of the hierarchy breaks the upper two.
void PlayerView::ResolveHierarchy() {
  const GameObject* self = GetGameObject();
  Transform* parent = GetTransform()->Parent();
  Transform* grand = parent ? parent->Parent() : nullptr;
  animPlayer = parent ? parent->GetGameObject()->GetComponent<engine::Animator>() : nullptr;
  if (!animPlayer) engine::Log::Warning("PlayerView: no animator on the parent of " + Name());
  if (grand) {
    goCamera = ChildObject(grand->GetGameObject(), "Camera");
    // Looked up without a warning. When it is absent the pointer stays null and ChangeCamera,
    // called from SetCry, leaves the camera where it is.
    Transform* cry = grand->Find("CameraCry");
    trCryCamera = cry;
    goBackground = ChildObject(grand->GetGameObject(), "beijingban");
  }
  if (parent) skinned = ChildControl<engine::MeshRenderer>(parent->GetGameObject(), "CH_Girl_torso");

  animAngelWings = ChildControl<engine::Animator>(self, Path(SPINE2, "AngelWings"));
  animDemonWings = ChildControl<engine::Animator>(self, Path(SPINE2, "DemonWings"));
  demonHead = ChildControl<HeadView>(self, Path(HEAD, "DemonHead"));
  angelHead = ChildControl<HeadView>(self, Path(HEAD, "AngelHead"));
  // Arrays of pointers to the member pointers let one loop fill twelve separate fields: i = 0
  // looks up child "1" and writes demonWings1 and angelWings1.
  WingsView** demon[] = {&demonWings1, &demonWings2, &demonWings3, &demonWings4, &demonWings5, &demonWings6};
  WingsView** angel[] = {&angelWings1, &angelWings2, &angelWings3, &angelWings4, &angelWings5, &angelWings6};
  for (int i = 0; i < 6; ++i) {
    const std::string number = std::to_string(i + 1);
    *demon[i] = ChildControl<WingsView>(self, Path(SPINE2, "DemonWings/" + number));
    *angel[i] = ChildControl<WingsView>(self, Path(SPINE2, "AngelWings/" + number));
  }
  demonWeapon = ChildControl<DemonWeaponView>(self, Path(RIGHT_FINGER, "DemonWeapon"));
  angelWeapon = ChildControl<AngelWeaponView>(self, Path(RIGHT_FINGER, "AngelWeapon"));
  demonCloth = ChildObject(self, "DemonCloths");
  angelCloth = ChildObject(self, "AngelCloths");
  goAngelShoes = ChildObject(self, "AngelShoes");
  goDemonShoes = ChildObject(self, "DemonShoes");
  normalHair = ChildObject(self, Path(HEAD, "NormalHair"));
  demonHair = ChildObject(self, Path(HEAD, "DemonHair"));
  angelHair = ChildObject(self, Path(HEAD, "AngelHair"));
  demonTail = ChildObject(self, "Bip001 Pelvis/Bip001 Spine/Bip001 Spine1/emo_weiba");
  trBody = GetTransform()->Find("Bip001 Pelvis/Bip001 Spine");
  ps1 = ChildControl<engine::ParticleSystem>(self, Path(HEAD, "Droplets"));
  ps2 = ChildControl<engine::ParticleSystem>(self, Path(HEAD, "Droplets (1)"));
  animHair = ChildControl<engine::Animator>(self, Path(HEAD, "Bone001"));
}

// The part views record their full size before anything shrinks them.
void PlayerView::CreateParts() {
  for (HeadView* head : {demonHead, angelHead})
    if (head) head->Create();
  for (bool angel : {false, true})
    for (WingsView* w : Wings(angel))
      if (w) w->Create();
  if (demonWeapon) demonWeapon->Create();
  if (angelWeapon) angelWeapon->Create();
}

// Indexes the direct children of each set by name, so that a skin id can be matched to a piece. A
// set that was not found leaves its map empty, and choosing a piece from it then does nothing.
void PlayerView::BuildSkinMaps() {
  auto fill = [](PieceMap& map, GameObject* set) {
    if (!set) return;
    Transform* tr = set->GetTransform();
    for (int i = 0; i < tr->ChildCount(); ++i) {
      GameObject* piece = tr->GetChild(i)->GetGameObject();
      map.emplace(piece->Name(), piece);
    }
  };
  // Hair pieces sit one level deeper, under a "Hairs" child, unlike cloth and shoes, whose pieces
  // are direct children of the set.
  auto hairs = [](GameObject* set) -> GameObject* {
    Transform* found = set ? set->GetTransform()->Find("Hairs") : nullptr;
    return found ? found->GetGameObject() : nullptr;
  };
  fill(angelClothDic, angelCloth);
  fill(demonClothDic, demonCloth);
  fill(angelShoesDic, goAngelShoes);
  fill(demonShoesDic, goDemonShoes);
  fill(angelHairDic, hairs(angelHair));
  fill(demonHairDic, hairs(demonHair));
  fill(normalHairDic, hairs(normalHair));
}

// Loads the two skins and collects the renderers to switch. The match is made on the material a
// renderer has at this moment, so it must run while the figure still wears the neutral skin,
// before the first SetBodySkin.
void PlayerView::LoadSkins() {
  normalSkin = LocalAssetMgr::Instance().Load_Asset<engine::Material>("Material", "pifu 1");
  fullSkin = LocalAssetMgr::Instance().Load_Asset<engine::Material>("Material", "pifu");
  // A figure built of several surfaces wears its skin on each of them: every
  // renderer drawn with the neutral skin switches along with the torso.
  skinParts_.clear();
  Transform* parent = GetTransform()->Parent();
  // Without the neutral skin there is no name to compare with, so the list stays empty and only
  // the torso changes its skin.
  if (!parent || !normalSkin) return;
  for (engine::MeshRenderer* r : parent->GetGameObject()->GetComponentsInChildren<engine::MeshRenderer>(true))
    if (r->material == "Material/" + normalSkin->name) skinParts_.push_back(r);
}

// ---------------------------------------------------------------------------
// Lifecycle

void PlayerView::Init() {
  // The setters below search the maps that Create fills; with empty maps they would change
  // nothing.
  Create();
  // The lookup key is the name of the shop type directly followed by the name of the item type.
  auto id = [](ShopType type, ShopItemType item) {
    return ShopMgr::Instance().GetPlayerSkinId(EnumName(type) + EnumName(item));
  };
  SetAngelCloth(id(ShopType::Angel, ShopItemType::Cloth));
  SetDemonCloth(id(ShopType::Demon, ShopItemType::Cloth));
  SetAngelShoes(id(ShopType::Angel, ShopItemType::Shoe));
  SetDemonShoes(id(ShopType::Demon, ShopItemType::Shoe));
  // One hair id dresses all three hair sets, so the chosen style stays when ChangeHair swaps the
  // visible set during a run.
  const std::string hair = id(ShopType::Hair, ShopItemType::Hair);
  SetAngelHair(hair);
  SetDemonHair(hair);
  SetNormalHair(hair);
}

// Goes further than Clear: besides the parts it restores the animation, the spin flag, the camera
// pose, the effects and the background, which undoes what SetCry switched on.
void PlayerView::Reset() {
  Create();
  ResetPart();
  Trigger(animPlayer, "Idle");
  isFly = false;
  isRotate = false;
  wingsValue = 0;
  if (goCamera) {
    goCamera->SetActive(false);
    goCamera->GetTransform()->SetLocalPosition(originCameraPos);
    goCamera->GetTransform()->SetLocalEulerAngles(originCameraEul);
  }
  Util::SetActive(ps1 ? ps1->GetGameObject() : nullptr, false);
  Util::SetActive(ps2 ? ps2->GetGameObject() : nullptr, false);
  Util::SetActive(goBackground, false);
  // DoRotate turns the parent and not the view itself, so it is the parent that has to be
  // straightened.
  if (Transform* parent = GetTransform()->Parent()) parent->SetLocalEulerAngles(Vec3(0));
  SetBodySkin(false);
  Util::SetActive(goAngelShoes, false);
  Util::SetActive(goDemonShoes, false);
}

// Resets the parts and the flying flag only; the camera, the current animation and wingsValue stay
// as they are.
void PlayerView::Clear() {
  ResetPart();
  isFly = false;
}

// Leaves the neutral figure: the part views are reset, both sides' cloth, shoes and hair and the
// tail are hidden, and the normal hair and neutral skin show.
void PlayerView::ResetPart() {
  for (HeadView* head : {demonHead, angelHead})
    if (head) head->Reset();
  for (bool angel : {false, true})
    for (WingsView* w : Wings(angel))
      if (w) w->Reset();
  if (demonWeapon) demonWeapon->Reset();
  if (angelWeapon) angelWeapon->Reset();
  Util::SetActive(demonCloth, false);
  Util::SetActive(angelCloth, false);
  Util::SetActive(normalHair, true);
  Util::SetActive(demonHair, false);
  Util::SetActive(angelHair, false);
  Util::SetActive(demonTail, false);
  Util::SetActive(goAngelShoes, false);
  Util::SetActive(goDemonShoes, false);
  SetBodySkin(false);
}

// ---------------------------------------------------------------------------
// Transformation

void PlayerView::ChangeView(ItemParts part, float value) {
  // A broken value would scale the part to nothing visible and poison its
  // transform; the part keeps what it shows.
  if (std::isnan(value)) {
    engine::Log::Warning("PlayerView: no number for " + std::string(ItemPartsName(part)) + ", the part keeps its size");
    return;
  }
  // Tiny values of either sign become exactly 0, for example 0.00005 with a dead zone of 0.0001.
  // The wing code depends on this, since it recognises zero by an exact comparison.
  const float a = (value > -DEAD_ZONE && value < DEAD_ZONE) ? 0.0f : value;
  switch (part) {
    case ItemParts::Head: ChangeHeadPart(a); break;
    case ItemParts::Wings: ChangeWingsPart(a); break;
    case ItemParts::Weapon: ChangeWeaponPart(a); break;
    default: engine::Log::Warning("PlayerView: no body part " + std::string(ItemPartsName(part))); break;
  }
}

// Zero takes the else branch, where both heads get size 0. Shoes follow the head value too: they
// appear only when its size reaches FULL_PART, on the side given by the sign.
void PlayerView::ChangeHeadPart(float a) {
  const float size = std::fabs(a);
  const bool full = size >= FULL_PART;
  if (a > 0) {
    if (angelHead) angelHead->ChangeScale(size);
    if (demonHead) demonHead->ChangeScale(0);
    Util::SetActive(goAngelShoes, full);
    Util::SetActive(goDemonShoes, false);
  } else {
    if (demonHead) demonHead->ChangeScale(size);
    Util::SetActive(demonTail, full);
    if (angelHead) angelHead->ChangeScale(0);
    Util::SetActive(goAngelShoes, false);
    Util::SetActive(goDemonShoes, full);
  }
}

void PlayerView::ChangeWeaponPart(float a) {
  if (a > 0) {
    if (angelWeapon) angelWeapon->ChangeScale(std::fabs(a));
    return;
  }
  if (demonWeapon) demonWeapon->ChangeScale(std::fabs(a));
  // Zero belongs to neither side. The line above has already given the demon weapon size 0, so the
  // angel weapon has to be folded here as well.
  if (a == 0 && angelWeapon) angelWeapon->ChangeScale(0);
}

// Takes the dead zone off, so that a wing starts opening from nothing instead of with a jump. With
// 0.0001, a = 0.5 and a = -0.5 both open their side by 0.4999, while a = 0 gives the demon side
// -0.0001, the value OpenWings treats as closed.
void PlayerView::ChangeWingsPart(float a) {
  if (a > 0) {
    OpenWings(true, a - DEAD_ZONE);
  } else {
    OpenWings(false, -(a + DEAD_ZONE));
  }
}

namespace {
// The pieces (0-based) of each side in the order their pairs open: the angel
// wing opens 2+5, 3+6, 1+4; the demon wing 3+4, 1+2, 5+6.
using PairOrder = std::array<std::array<int, 2>, 3>;
constexpr PairOrder ANGEL_PAIRS{{{1, 4}, {2, 5}, {0, 3}}};
constexpr PairOrder DEMON_PAIRS{{{2, 3}, {0, 1}, {4, 5}}};

// The sizes of the three pairs for an opening t in (-0.0001, 1], each pair
// taking one third of the range; nothing outside it.
std::optional<std::array<float, 3>> PairSizes(float t) {
  // At t = 0.2 the first pair has size 0.6 and the others 0. The lower bound is exclusive, so
  // exactly -0.0001 yields no sizes and reaches the fold-both case in OpenWings.
  if (t > -PlayerView::DEAD_ZONE && t <= THIRD) return std::array<float, 3>{std::fabs(3 * t), 0, 0};
  // Subtracting the start of the third keeps the growth continuous across the border: at t = 0.5
  // the first pair is full and the second stands at 3 x (0.5 - 0.3333), about 0.5.
  if (t > THIRD && t <= TWO_THIRDS) return std::array<float, 3>{1, std::fabs(3 * (t - THIRD)), 0};
  // At t = 0.9 the first two pairs are full and the last has about 0.7; at t = 1 it reaches about
  // 1.
  if (t > TWO_THIRDS && t <= 1) return std::array<float, 3>{1, 1, std::fabs(3 * (t - TWO_THIRDS))};
  return std::nullopt;
}
}  // namespace

// t is how far the side's wing opens; the other side folds. A demon opening
// of exactly -0.0001 (a wing value of zero) folds both sides instead, and
// an opening beyond full changes no piece.
void PlayerView::OpenWings(bool angel, float t) {
  // Stored before the range check, so it also records an opening that changes no piece.
  wingsValue = std::fabs(t);
  const std::optional<std::array<float, 3>> sizes = PairSizes(t);
  if (!sizes) {
    // The exact float comparison holds because ChangeView has set the value to 0 and
    // ChangeWingsPart has only negated the dead zone. Rounding added between those steps would
    // leave the wings open at zero.
    if (!angel && t == -DEAD_ZONE) {
      ClearAngelWings();
      ClearDemonWings();
    }
    return;
  }
  // The pair tables index this array. For the angel side at t = 0.5, pieces 2 and 5 get size 1,
  // pieces 3 and 6 about 0.5, and pieces 1 and 4 size 0.
  const std::array<WingsView*, 6> pieces = Wings(angel);
  const PairOrder& pairs = angel ? ANGEL_PAIRS : DEMON_PAIRS;
  for (int pair = 0; pair < 3; ++pair)
    for (int k : pairs[pair])
      if (pieces[k]) pieces[k]->ChangePart((*sizes)[pair], false);
  if (angel) {
    ClearDemonWings();
  } else {
    ClearAngelWings();
  }
}

void PlayerView::ClearAngelWings() { SetWingsSide(true, 0, false); }

void PlayerView::ClearDemonWings() { SetWingsSide(false, 0, false); }

// The order is part of the contract: index k must be the field numbered k + 1, or the pair tables
// would open the wrong pieces. Entries can be null.
std::array<WingsView*, 6> PlayerView::Wings(bool angel) const {
  if (angel) return {angelWings1, angelWings2, angelWings3, angelWings4, angelWings5, angelWings6};
  return {demonWings1, demonWings2, demonWings3, demonWings4, demonWings5, demonWings6};
}

void PlayerView::SetWingsSide(bool angel, float value, bool isSkip) {
  for (WingsView* piece : Wings(angel))
    if (piece) piece->ChangePart(value, isSkip);
}

// Cloth and full skin change together at the threshold; below it both cloths are hidden and the
// neutral skin returns. A NaN fails every comparison here and so counts as below.
void PlayerView::ChangeCloth(float balanceValue) {
  const bool full = std::fabs(balanceValue) >= FULL_BALANCE;
  Util::SetActive(angelCloth, balanceValue > 0 && full);
  Util::SetActive(demonCloth, balanceValue < 0 && full);
  SetBodySkin(full);
}

// The normal hair gives way only when a side reaches the threshold, so a partly transformed head
// keeps it. A NaN leaves the visible hair unchanged.
void PlayerView::ChangeHair(float headValue, bool /*isSkip*/) {
  if (std::isnan(headValue)) return;
  const bool full = std::fabs(headValue) >= FULL_BALANCE;
  Util::SetActive(angelHair, headValue > 0 && full);
  Util::SetActive(demonHair, headValue < 0 && full);
  Util::SetActive(normalHair, !full);
}

// Head, wings and weapon are written for the chosen side only, and the other side keeps its sizes.
// Hair, cloth and shoes are switched for both sides.
void PlayerView::AllSet(bool isAngel) {
  const float side = isAngel ? 1.0f : -1.0f;
  if (HeadView* head = isAngel ? angelHead : demonHead) head->ChangeScale(1);
  SetWingsSide(isAngel, 1, false);
  if (isAngel) {
    if (angelWeapon) angelWeapon->ChangeScale(1);
  } else if (demonWeapon) {
    demonWeapon->ChangeScale(1);
  }
  ChangeHair(side, false);
  ChangeCloth(side);
  Util::SetActive(goAngelShoes, isAngel);
  Util::SetActive(goDemonShoes, !isAngel);
  Trigger(animPlayer, "Fly");
  // Makes a later spin end in the flying animation and play the wings' "Show"; SetWalk, Clear and
  // Reset take it back.
  isFly = true;
}

// A skin that failed to load leaves the figure as it is. The torso can also be in skinParts_, so
// the loop passes over it to avoid setting it twice.
void PlayerView::SetBodySkin(bool full) {
  const std::shared_ptr<engine::Material>& skin = full ? fullSkin : normalSkin;
  if (!skin) return;
  if (skinned) skinned->SetMaterial(skin);
  for (engine::MeshRenderer* r : skinParts_)
    if (r != skinned) r->SetMaterial(skin);
}

// ---------------------------------------------------------------------------
// Shop

void PlayerView::SetCloth(ShopType type) {
  const bool angel = type == ShopType::Angel;
  const bool demon = type == ShopType::Demon;
  if (demonHead) demonHead->ChangeScale(demon ? 1 : 0);
  if (demonWeapon) demonWeapon->ChangeScale(0);
  if (angelHead) angelHead->ChangeScale(angel ? 1 : 0);
  if (angelWeapon) angelWeapon->ChangeScale(0);
  SetWingsSide(true, angel ? 1 : 0, true);
  SetWingsSide(false, demon ? 1 : 0, true);
  if (type != ShopType::Hair) {
    Util::SetActive(angelCloth, angel);
    Util::SetActive(demonCloth, demon);
  }
  Util::SetActive(goAngelShoes, angel);
  Util::SetActive(goDemonShoes, demon);
  // The value only carries the side: 1 for the angel, -1 for the demon, and 0 to bring the normal
  // hair forward on the hair tab.
  ChangeHair(angel ? 1.0f : demon ? -1.0f : 0.0f, false);
  Present();
  SetBodySkin(true);
}

// Picks the set from the shop type and the item type together. A pair that matches no branch
// changes no piece, yet the figure still plays its presenting animation.
void PlayerView::SetSkin(ShopType shopType, ShopItemType shopItemType, const std::string& name, bool isShowEffect) {
  const bool side = shopType == ShopType::Angel || shopType == ShopType::Demon;
  const bool angel = shopType == ShopType::Angel;
  if (shopType == ShopType::Hair) {
    SetAngelHair(name);
    SetDemonHair(name);
    SetNormalHair(name);
  } else if (side && shopItemType == ShopItemType::Cloth) {
    angel ? SetAngelCloth(name) : SetDemonCloth(name);
  } else if (side && shopItemType == ShopItemType::Shoe) {
    angel ? SetAngelShoes(name) : SetDemonShoes(name);
  } else if (side && shopItemType == ShopItemType::Effect && isShowEffect) {
    SpawnSkinEffect(shopType, name);
  }
  Present();
}

void PlayerView::SpawnSkinEffect(ShopType shopType, const std::string& name) {
  const ParticleType effect = SkinEffectFor(name, shopType == ShopType::Angel);
  if (effect == ParticleType::None) return;
  ParticleMgr::Instance().CreateParticle(effect, GetTransform()->Position() + Vec3(0, EFFECT_RAISE, 0));
}

void PlayerView::Present() {
  if (!animPlayer) return;
  // The variant is set before the trigger, so the transition started by the trigger sees the new
  // number and not the previous one.
  animPlayer->SetInteger("Change", engine::Random::Range(1, PRESENT_VARIANTS + 1));
  animPlayer->SetTrigger("Present");
}

namespace {
// Exactly the piece of that name is shown; an unknown name hides the set.
void ShowPiece(const PlayerView::PieceMap& map, std::string_view name) {
  for (const auto& [key, piece] : map)
    if (piece) piece->SetActive(key == name);
}
}  // namespace

// These setters choose the piece within a set; whether the set itself shows is decided elsewhere,
// as in ChangeCloth, ChangeHair and ChangeHeadPart. A skin can therefore be chosen while its side
// is hidden.
void PlayerView::SetAngelCloth(std::string_view name) { ShowPiece(angelClothDic, name); }
void PlayerView::SetDemonCloth(std::string_view name) { ShowPiece(demonClothDic, name); }
void PlayerView::SetAngelShoes(std::string_view name) { ShowPiece(angelShoesDic, name); }
void PlayerView::SetDemonShoes(std::string_view name) { ShowPiece(demonShoesDic, name); }
void PlayerView::SetAngelHair(std::string_view name) { ShowPiece(angelHairDic, name); }
void PlayerView::SetDemonHair(std::string_view name) { ShowPiece(demonHairDic, name); }
void PlayerView::SetNormalHair(std::string_view name) { ShowPiece(normalHairDic, name); }

// ---------------------------------------------------------------------------
// Animation

void PlayerView::Trigger(engine::Animator* animator, std::string_view name) {
  // The shared null check lets the animation calls below work on a figure whose animator was not
  // found.
  if (animator) animator->SetTrigger(name);
}

void PlayerView::SetWalk() {
  isFly = false;
  Trigger(animPlayer, "Walk");
}
void PlayerView::SetIdle() { Trigger(animPlayer, "Idle"); }
// Plays the animation only. isFly is raised by AllSet, and it is that flag which decides how a
// spin ends.
void PlayerView::SetFly() { Trigger(animPlayer, "Fly"); }
void PlayerView::SetStairUp() { Trigger(animPlayer, "StairUp"); }
void PlayerView::SetStairDown() { Trigger(animPlayer, "StairDown"); }
void PlayerView::SetSad() { Trigger(animPlayer, "Sad"); }
void PlayerView::FlyForward() { Trigger(animPlayer, "FlyForward"); }
void PlayerView::SetUp() { Trigger(animPlayer, "Up"); }
void PlayerView::SetDown() { Trigger(animPlayer, "Down"); }
void PlayerView::SetFlyDir(bool isLeft) { Trigger(animPlayer, isLeft ? "FlyLeft" : "FlyRight"); }
void PlayerView::SetWalkDir(int dir) {
  if (animPlayer) animPlayer->SetInteger("WalkDir", dir);
}
void PlayerView::ChangeFlySpeed(float speed) {
  if (animPlayer) animPlayer->SetFloat("FlySpeed", speed);
}
void PlayerView::SetWalkAnimSpeed(float value) {
  walkAnimSpeed = value;
  if (animPlayer) animPlayer->SetFloat("WalkSpeed", value);
}
void PlayerView::ShowHairAnim() { Trigger(animHair, "Show"); }

// Spins the parent once around. Calls made during a spin are ignored until OnRotateDone or Reset
// clears isRotate.
void PlayerView::DoRotate() {
  if (isRotate) return;
  Transform* parent = GetTransform()->Parent();
  if (!parent) return;
  // Set only after the parent is known to exist; set earlier, a missing parent would leave the
  // flag up and block further spins until Reset.
  isRotate = true;
  // Starting from no rotation makes the full 360 degree turn end facing straight ahead, whatever
  // lean the parent had before.
  parent->SetLocalRotation(engine::Quat(1, 0, 0, 0));
  // The callback keeps a plain pointer to this view, so the view must live until the tween has
  // completed or been stopped.
  engine::TweenTo::RotateBy(parent, Vec3(0, 360, 0), SPIN_TIME, engine::Space::World).OnComplete([this] {
    OnRotateDone();
  });
}

// Returns to the animation that fits the state at the end of the spin, not at its start: if isFly
// changed in between, the new value counts.
void PlayerView::OnRotateDone() {
  Trigger(animPlayer, isFly ? "Fly" : "Walk");
  if (isFly) {
    Trigger(animAngelWings, "Show");
    Trigger(animDemonWings, "Show");
  }
  isRotate = false;
}

// Switches the roots above the wing pieces and leaves the piece sizes alone, so wings shown again
// have the opening they had when hidden.
void PlayerView::ChangeWings(bool show) {
  Util::SetActive(animAngelWings ? animAngelWings->GetGameObject() : nullptr, show);
  Util::SetActive(animDemonWings ? animDemonWings->GetGameObject() : nullptr, show);
}

void PlayerView::SetHairCtrl(bool /*enable*/) {}

// ---------------------------------------------------------------------------
// Close-up camera

void PlayerView::SetCamera(bool isShow) { Util::SetActive(goCamera, isShow); }

// Glides to the target's pose as it is at the time of the call; a target that moves later is not
// followed. It does not switch the camera on, which is up to SetCamera or SetCry.
void PlayerView::ChangeCamera(Transform* target) {
  if (!goCamera || !target) return;
  Transform* cam = goCamera->GetTransform();
  engine::TweenTo::Move(cam, target->Position(), CAMERA_TIME);
  engine::TweenTo::Rotate(cam, target->EulerAngles(), CAMERA_TIME);
}

// pos is the point to look at, while offset is added to the camera's present position: (0, -3, 0)
// lowers it by 3 during the turn.
void PlayerView::SetCameraLookAt(Vec3 pos, Vec3 offset) {
  if (!goCamera) return;
  Transform* cam = goCamera->GetTransform();
  engine::TweenTo::LookAt(cam, pos, CAMERA_TIME, engine::math::kUp);
  engine::TweenTo::Move(cam, offset, CAMERA_TIME).SetRelative();
}

// The camera is switched on at its current pose and then takes CAMERA_TIME, one second, to reach
// the crying view, well within the four seconds CryAndFail waits. Reset hides the drops, camera
// and background again.
void PlayerView::SetCry() {
  Trigger(animPlayer, "Cry");
  Util::SetActive(ps1 ? ps1->GetGameObject() : nullptr, true);
  Util::SetActive(ps2 ? ps2->GetGameObject() : nullptr, true);
  Util::SetActive(goCamera, true);
  Util::SetActive(goBackground, true);
  ChangeCamera(trCryCamera);
}

}  // namespace game
