// The current level: its number, the track built from its template, the
// pick-ups on it, the end scenery and the side picked at the gates. Answers the
// geometry questions of the run and of the level end, and closes a level.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/frame/BroadcastCallBack.h"
#include "game/frame/Singleton.h"
#include "game/gameplay/ScaleChase.h"
#include "game/gameplay/TargetPlayerType.h"

namespace engine {
class Animator;
class GameObject;
class MeshRenderer;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace game {

class Coin;
class Door;
class EndFollowProxy;
class Item;
class Pool;

class LevelMgr : public Singleton<LevelMgr> {
 public:
  static constexpr int LEVEL_TEMPLATE_COUNT = 50;  // level numbers wrap around the templates
  static constexpr int BONUS_LEVEL_EVERY = 5;      // every fifth level has the bonus ending

  engine::Ref<engine::GameObject> goLevel;  // the instance of the current template; null before the first load
  std::vector<Item*> items;
  std::vector<Coin*> coins;
  std::vector<Pool*> poolList;
  std::vector<Door*> doors;
  engine::Transform* trEnd = nullptr;      // where the walk onto the end platform stops
  engine::Transform* trHeaven = nullptr;   // top of the heaven stairs
  engine::Transform* trHell = nullptr;     // bottom of the hell stairs
  engine::GameObject* goHeaven = nullptr;  // the heaven road: stairs and gate
  engine::GameObject* goHell = nullptr;    // the hell road
  engine::GameObject* goEnd = nullptr;     // the end scenery of a normal level
  engine::Transform* trDoor = nullptr;     // where the end gate of "EndView" stops following
  engine::Transform* trStart = nullptr;    // where the run ends and the end sequence begins
  std::vector<engine::GameObject*> heavenStairs;  // steps in child order
  std::vector<engine::GameObject*> hellStairs;
  bool isBonus = false;                    // read-only for others
  engine::GameObject* goGod = nullptr;     // bonus figures
  engine::GameObject* goDemon = nullptr;
  engine::Transform* trCamera3 = nullptr;  // camera pose of the bonus ending
  engine::Ref<EndFollowProxy> endFollow;   // the follower on "EndView"; the scene may go first
  engine::Transform* trGod = nullptr;      // figures behind the opened gates
  engine::Transform* trDemon = nullptr;
  engine::Animator* animAngelDoor = nullptr;
  engine::Animator* animDemonDoor = nullptr;
  engine::Transform* trAngelCamera = nullptr;  // close-up poses at the gates
  engine::Transform* trDemonCamera = nullptr;
  engine::GameObject* goCloud = nullptr;       // cloud layer shown with the heaven road
  TargetPlayerType targetType = TargetPlayerType::Human;  // Human until a gate is passed
  bool isChange = false;                       // a gate has set the level type in this attempt
  engine::MeshRenderer* matCloud = nullptr;    // the cloud-sea plane
  std::vector<engine::MeshRenderer*> cloudRendererList;  // cloud pieces of the track
  engine::ParticleSystem* psGlow = nullptr;    // may be absent

  int Level() const { return m_level; }
  void SetLevel(int level);  // also stored under "Level"

  void Init();  // InitData then InitMsg
  void Clear();
  void InitData();
  void InitMsg();
  void ClearMsg();

  void LoadLevel();  // builds the level that Level names
  void NextLevel();  // PlayerMgr.Reset, then LoadLevel
  void Reset();      // the same instance, ready for another attempt
  void LevelComplete();
  void LevelFail();

  // Geometry, in world coordinates. Before a level is built they answer 0 / null.
  float GetEndValue() const;
  engine::Vec3 GetHeavenPos() const;
  engine::Vec3 GetHellPos() const;
  float GetDoorPosZ() const;
  engine::Vec3 GetDoorPos() const;
  float GetStartPosZ() const;
  engine::Transform* GetStartPos() const;
  float GetDoorOffset() const;  // door z minus start z
  engine::Transform* GetCamera(bool isAngel) const;
  engine::Transform* GetBonusEndCamera();  // also starts the bonus figures' "Show"
  float GetHeavenValue(float max, float progress) const;  // 0 .. heaven steps x max
  float GetHellValue(float max, float progress) const;

  // End scenery, switched by the level-end sequences.
  void ChangeEnd(bool isHeaven);
  void ChangeHeavenRoad(float max, float value);
  void ChangeHellRoad(float max, float value);
  void OpenDoor(bool isAngel);
  void CloseDoor();
  void ChangeBonusEnd(bool isHeaven);

  void OnChangeLevelType(const Payload& objs);  // [TargetPlayerType side]

  // Numbering: template 1..50 for any level of 1 or more; bonus every fifth level.
  static int TemplateNumber(int level);
  static bool IsBonusLevel(int level);
  static std::string TemplatePath(int level);  // "Level/Level_" + template number

 private:
  friend class Singleton<LevelMgr>;
  LevelMgr() = default;

  void ClearLevelLists();
  bool BuildInstance();
  void CollectPickups();
  void ResolveBonusLevel();
  void ResolveNormalLevel();
  void ResolveCloudPieces();
  void SetUpBonusLevel();
  void SetUpNormalLevel();
  void RecolourScenery(bool angel);
  static void ChangeRoad(const std::vector<engine::GameObject*>& steps, std::vector<ScaleChase>& chases, float shown,
                         engine::Vec3 full);

  int m_level = 1;
  std::vector<ScaleChase> heavenChases_;  // one for each step; the growth sends them every frame
  std::vector<ScaleChase> hellChases_;
};

}  // namespace game
