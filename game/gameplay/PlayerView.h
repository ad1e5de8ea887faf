// The visible character: a rigged figure whose head, wings and weapon grow on
// the angel or the demon side, whose clothes, shoes and hair switch between a
// neutral, an angel and a demon set, and whose animator walks, flies, cries
// and presents. It holds no rules: callers compute the values and call it.
// Two instances live in the scene (the runner under "Player", the shop
// preview under "ShopView") and behave the same.
#pragma once
#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/template/ComponentRegistry.h"
#include "game/gameplay/AngelWeaponView.h"
#include "game/gameplay/DemonWeaponView.h"
#include "game/gameplay/HeadView.h"
#include "game/gameplay/WingsView.h"
#include "game/refdata/RefEnums.h"

namespace game {

enum class ItemParts;  // Head 0, Wings 1, Weapon 2

class PlayerView : public engine::Component {
 public:
  COMPONENT_TYPE();

  using PieceMap = std::map<std::string, engine::GameObject*, std::less<>>;

  static constexpr float DEAD_ZONE = 0.0001f;     // |value| below it counts as 0
  static constexpr float FULL_PART = 0.8f;        // shoes and tail from this part size on
  static constexpr float FULL_BALANCE = 0.99f;    // clothes, body material and hair switch here
  static constexpr float INITIAL_WALK_SPEED = 1.5f;

  // --- Lifecycle -----------------------------------------------------------
  void Init();       // dresses every set with the player's chosen pieces from the shop
  void Reset();      // neutral, undressed state at the start of a level
  void Clear();      // ResetPart and not flying
  void ResetPart();  // every part to size 0, the neutral set

  // --- Transformation ------------------------------------------------------
  void ChangeView(ItemParts part, float value);  // signed: + angel, - demon, magnitude 0..1; NaN is ignored
  void ClearAngelWings();                        // six angel pieces to 0 over 1 s
  void ClearDemonWings();
  void ChangeCloth(float balanceValue);          // cloth set and body material at |v| >= 0.99
  void ChangeHair(float headValue, bool isSkip); // hair set at |v| >= 0.99; isSkip unused
  void AllSet(bool isAngel);                     // the fully transformed flying figure of one side

  // --- Shop ----------------------------------------------------------------
  void SetCloth(ShopType type);  // the preview's full outfit of one category
  void SetSkin(ShopType shopType, ShopItemType shopItemType, const std::string& name, bool isShowEffect);
  void SetAngelCloth(std::string_view name);  // shows exactly the piece of that name in its set
  void SetDemonCloth(std::string_view name);
  void SetAngelShoes(std::string_view name);
  void SetDemonShoes(std::string_view name);
  void SetAngelHair(std::string_view name);
  void SetDemonHair(std::string_view name);
  void SetNormalHair(std::string_view name);

  // --- Animation -----------------------------------------------------------
  void SetWalk();   // not flying; "Walk"
  void SetIdle();
  void SetFly();
  void SetStairUp();
  void SetStairDown();
  void SetSad();
  void FlyForward();
  void SetUp();
  void SetDown();
  void SetFlyDir(bool isLeft);          // "FlyLeft" or "FlyRight"
  void SetWalkDir(int dir);             // "WalkDir": -1 left lean, 0 straight, 1 right lean
  void ChangeFlySpeed(float speed);     // "FlySpeed"
  void SetWalkAnimSpeed(float value);   // "WalkSpeed"
  void ShowHairAnim();                  // "Show" on the hair bone
  void DoRotate();                      // one full spin in 0.5 s; ignored while spinning
  void ChangeWings(bool show);          // both wing roots shown or hidden
  void SetHairCtrl(bool enable);        // accepted; no effect

  // --- Close-up camera -----------------------------------------------------
  void SetCamera(bool isShow);
  void ChangeCamera(engine::Transform* target);  // to the target's pose over 1 s
  void SetCameraLookAt(engine::Vec3 pos, engine::Vec3 offset);
  void SetCry();  // crying pose, tears, backdrop and the close-up on "CameraCry"

  // Resolves the figure once: at the first activation, or when Init or Reset
  // comes first (the shop preview is set up while it is still hidden).
  void Create();
  void Awake() override { Create(); }

  // --- Fields --------------------------------------------------------------
  engine::Animator* animPlayer = nullptr;
  HeadView* demonHead = nullptr;
  HeadView* angelHead = nullptr;
  WingsView* demonWings1 = nullptr;
  WingsView* demonWings2 = nullptr;
  WingsView* demonWings3 = nullptr;
  WingsView* demonWings4 = nullptr;
  WingsView* demonWings5 = nullptr;
  WingsView* demonWings6 = nullptr;
  WingsView* angelWings1 = nullptr;
  WingsView* angelWings2 = nullptr;
  WingsView* angelWings3 = nullptr;
  WingsView* angelWings4 = nullptr;
  WingsView* angelWings5 = nullptr;
  WingsView* angelWings6 = nullptr;
  DemonWeaponView* demonWeapon = nullptr;
  AngelWeaponView* angelWeapon = nullptr;
  engine::GameObject* demonCloth = nullptr;
  engine::GameObject* angelCloth = nullptr;
  engine::GameObject* normalHair = nullptr;
  engine::GameObject* demonHair = nullptr;
  engine::GameObject* angelHair = nullptr;
  engine::GameObject* demonTail = nullptr;
  engine::Transform* trBody = nullptr;
  engine::GameObject* goCamera = nullptr;
  engine::Vec3 originCameraPos{0, 0, 0};
  engine::Vec3 originCameraEul{0, 0, 0};
  bool isFly = false;
  bool isRotate = false;
  float wingsValue = 0;
  engine::ParticleSystem* ps1 = nullptr;
  engine::ParticleSystem* ps2 = nullptr;
  engine::Transform* trCryCamera = nullptr;
  engine::GameObject* goBackground = nullptr;
  PieceMap angelClothDic, demonClothDic, angelShoesDic, demonShoesDic, angelHairDic, demonHairDic, normalHairDic;
  std::shared_ptr<engine::Material> normalSkin;
  std::shared_ptr<engine::Material> fullSkin;
  engine::MeshRenderer* skinned = nullptr;
  engine::GameObject* goAngelShoes = nullptr;
  engine::GameObject* goDemonShoes = nullptr;
  engine::Animator* animAngelWings = nullptr;
  engine::Animator* animDemonWings = nullptr;
  engine::Animator* animHair = nullptr;
  float walkAnimSpeed = INITIAL_WALK_SPEED;

 private:
  void ResolveHierarchy();
  void BuildSkinMaps();
  void LoadSkins();
  void ChangeHeadPart(float a);
  void ChangeWeaponPart(float a);
  void ChangeWingsPart(float a);
  void OpenWings(bool angel, float t);
  void SetBodySkin(bool full);
  void Present();
  void SpawnSkinEffect(ShopType shopType, const std::string& name);
  std::array<WingsView*, 6> Wings(bool angel) const;  // pieces 1 to 6 of one side
  void SetWingsSide(bool angel, float value, bool isSkip);
  void OnRotateDone();
  void Trigger(engine::Animator* animator, std::string_view name);

  void CreateParts();

  bool created_ = false;
  std::vector<engine::MeshRenderer*> skinParts_;  // every body-skin surface, switched with `skinned`
};

}  // namespace game
