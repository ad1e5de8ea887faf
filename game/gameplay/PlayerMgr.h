// The running character: the walk along the track on every physics step, the
// drag steering and lean, the pool under the character, the run's life cycle
// and pauses, the transformation model (balance, head, wings, weapon) and the
// tuning values the tuning panel edits.
#pragma once
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/RaycastHit.h"
#include "engine/time/Routine.h"
#include "engine/tween/Tween.h"
#include "game/frame/BroadcastCallBack.h"
#include "game/frame/Singleton.h"
#include "game/gameplay/ItemParts.h"
#include "game/gameplay/ItemType.h"
#include "game/gameplay/TargetPlayerType.h"

namespace engine {
class GameObject;
class Rigidbody;
}  // namespace engine

namespace game {

class PlayerView;
class CameraFollowProxy;
class EndFollowProxy;

class PlayerMgr : public Singleton<PlayerMgr> {
 public:
  static constexpr float MAX_BALANCEVALUE = 1.7f;
  static constexpr float MIN_BALANCEVALUE = -1.7f;
  static constexpr float WINGS_CHANGE_VALUE = 1.0f / 9.0f;  // a wing step: nine items grow the wings
  static constexpr float LANE_LIMIT = 3.0f;                 // the lanes span -3..3
  static constexpr float SMOOTH_TIME = 0.2f;                // seconds, the steering's follow
  static constexpr float WALK_SPEED = 3.0f;                 // units per second: the walk before any tuning
  static constexpr float GATE_BALANCE = 1.53f;              // 90 % of the balance limit opens the end gate
  static constexpr float DRAG_SCREEN_UNITS = 6.0f;          // a drag across the whole screen moves 6 x transSpeed units
  // The autoplay bot (app/) reads these; the level generator's play-through
  // reads tools/levels/rules.json, which a test compares with them.

  // The scene objects the controller drives, found by InitData.
  struct Scene {
    engine::Ref<engine::GameObject> goPlayer;  // the scene object "Player"
    engine::Ref<engine::GameObject> goCamera;  // the main camera's object
    engine::Ref<PlayerView> playerView;        // among "Player"'s descendants
    engine::Ref<engine::Rigidbody> player;     // the body on "Player"
    engine::Ref<CameraFollowProxy> cameraFollow;
    engine::Ref<engine::GameObject> goDoor;  // "EndView"'s child "Door"
    engine::Vec3 originDoorLocalPos{0, 0, 0};
    engine::Ref<EndFollowProxy> endFollow;
    uint32_t checkMask = 0;  // exactly the "Pool" layer
  };
  // The values the tuning panel edits, and the model's step sizes.
  struct Tuning {
    float walkSpeed = WALK_SPEED;  // units per second
    float transSpeed = 20;   // steering gain
    float maxOffsetx = 7;    // drag pixels per event that give the full lean
    float maxEul = 45;       // the largest lean, degrees
    float flySpeed = 1.3f;
    float getupTime = 5;
    float minMove = 0;
    float changeValue = 0.1f;
    float partChangeValue = 0.25f;
    float progressMul = 0.01f;
    int32_t baseEarn = 100;
  };
  // One attempt at a level: the walk, the finger, the pauses and the end.
  struct Run {
    float offsetZ = 0;
    float maxLength = 60;     // z at which the run ends; the level's start mark at every start
    bool isComplete = false;  // the run is over: end sequence running, failed or passed
    engine::Vec3 originPlayerPos{0, 0, 0};
    engine::RaycastHit hit;
    bool isClick = false;     // a finger is down on the battle screen
    bool nextIsGod = false;   // the last normal level ended on the angel side
    bool isBonus = false;
    bool isStair = false;
    engine::Vec3 downPos{0, 0, 0};
    float getupTimer = 0;
    bool isGetUp = false;
    bool isSpin = false;      // the spin wheel shows; the run waits
    bool isLeft = false;
    bool isRight = false;
    engine::Vec3 targetPos{0, 0, 0};
    float moveOffsetX = 0;
    engine::Vec3 velocity{0, 0, 0};
    TargetPlayerType targetType = TargetPlayerType::Human;
    TargetPlayerType curType = TargetPlayerType::Human;
    bool isChange = false;    // a gate already picked the level type in this attempt
  };
  // The transformation model: the balance and the three parts.
  struct Transformation {
    float balanceValue = 0;  // positive angel, negative demon; see OnTransValueChange for why not clamped
    float headValue = 0;
    float wingsValue = 0;
    float weaponValue = 0;
    bool isAngelWings = false;
    bool isAngelHead = false;
    bool isAngelWeapon = false;
    bool showCloth = false;
    bool showHair = false;
  };

  Scene scene;
  Tuning tuning;
  Run run;
  Transformation transformation;

  // The power level, 0..20, kept in the store under "ProgressLevel"; setting
  // it announces PowerLevelChange.
  int ProgressLevel() const;
  void SetProgressLevel(int value);

  void Init();   // InitData then InitMsg
  void Clear();  // ClearMsg
  void InitData();  // finds "Player", "EndView"/"Door", the main camera and the views
  void InitMsg();
  void ClearMsg();

  void StartBattle();  // a run starts from the current pose
  void FixedUpdate(float dt);  // one physics step of the run; Launch calls it in Battle only
  void Reset();        // back to the start of the track, neutral look
  void SetEndView(bool isShow);
  void SetDead();      // fails the level once
  void GetUp();        // resumes the run; pools are ignored for getupTime seconds
  void SetState(bool isAngel);
  float GetEulY(float t) const;  // -maxEul..maxEul over t in 0..1
  void AddProgressLevel();

  // The level-end sequences, started on CoDelegator at the end of the track
  // (PlayerMgrEnd.cpp). Each ends by completing or failing the level.
  engine::Routine ShowEnd();       // a normal level: the end gate, the stairs, the climb, the ending
  engine::Routine ShowBonusEnd();  // a bonus level: the figure, then its side's coins paid once more
  float EndProgress() const;       // how far the climb gets, 0..1: the balance plus the power level's bonus
  static int32_t EndMultiplier(float progress);  // 1, 2 or 3

  // The transformation model.
  void ChangeItem(bool isAngel);   // one step of standing in a pool of that side
  void ClearState();               // an obstacle undoes the transformation
  void ReduceItem(float progress) const;  // shows every part scaled, stored values untouched
  float BalanceFill() const;       // 0 full angel, 0.5 neutral, 1 full demon

  // Tuning panel.
  void ChangeWalkSpeed(float value);
  void ChangeCtrlSpeed(float value);
  void ChangeFlySpeed(float value);
  void ChangeRotate(float value);
  void ChangeRangeX(float value);
  void ChangeWalkAnimSpeed(float value);
  void ChangeMinMove(float value);

  // Message handlers.
  void OnPointerDown(const Payload& objs);
  void OnPointerDrag(const Payload& objs);
  void OnPointerUp(const Payload& objs);
  void OnTransValueChange(const Payload& objs);
  void OnSkinChange(const Payload& objs);
  void OnShowSpin(const Payload& objs);
  void OnSpinOver(const Payload& objs);
  void OnChangeLevelType(const Payload& objs);

 private:
  friend class Singleton<PlayerMgr>;
  PlayerMgr() = default;

  void CollectPart(ItemType side, ItemParts part);
  void SnapFullBalance();
  void PlayTransformEffects();
  void SendBalanceFill() const;
  void CheckPool();
  void WalkForward(float dt);
  void CheckEndGate();
  void CheckEndOfTrack();
  void Lean(float delta);
  void ShowParts(float head, float wings, float weapon) const;

  engine::Tween rotateTween_;  // the lean or its return, whichever runs now
};

}  // namespace game
