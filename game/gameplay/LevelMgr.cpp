/*
 * Holds the current level: builds it from a template, finds its pick-ups and scenery by child
 * path, and answers positions and stair counts from what it found. Init restores the saved number,
 * builds the level and then subscribes to the bus. LoadLevel drops the old references and
 * instance, builds the new one, collects the pick-ups and then sets up either the bonus or the
 * normal scenery. When a gate message arrives, OnChangeLevelType turns the level to one side, and
 * isChange makes it ignore further messages until Reset or LoadLevel. LevelComplete and LevelFail
 * close an attempt, and the former also moves the saved number on.
 */
#include "game/gameplay/LevelMgr.h"

#include <algorithm>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/log/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/template/Templates.h"
#include "engine/tween/TweenTo.h"
#include "game/ads/SDKBundle.h"
#include "game/frame/Counters.h"
#include "game/frame/GameStateMgr.h"
#include "game/frame/LocalAssetMgr.h"
#include "game/frame/LocalSave.h"
#include "game/frame/MsgListeners.h"
#include "game/frame/RunLinks.h"
#include "game/frame/Send.h"
#include "game/frame/ToolMgr.h"
#include "game/frame/Util.h"
#include "game/gameplay/Coin.h"
#include "game/gameplay/Door.h"
#include "game/gameplay/EndFollowProxy.h"
#include "game/gameplay/Item.h"
#include "game/gameplay/PlayerMgr.h"
#include "game/gameplay/Pool.h"
#include "game/progression/TaskFeed.h"

namespace game {

namespace {
// What this listens to on the bus.
constexpr MsgListener<LevelMgr> LISTENERS[] = {
    {SendType::ChangeLevelType, &LevelMgr::OnChangeLevelType},
};
}  // namespace

namespace {

constexpr float STAIR_TWEEN_TIME = 0.3f;
constexpr float FIGURE_TWEEN_TIME = 2.4f;
constexpr float GOD_RISE = 35.0f;                          // relative local z of the god figure
const engine::Vec3 DEMON_FIGURE_POS{0, -38.64f, -4.63f};  // local end of the demon figure's climb
// Full size of a hell step; heaven steps grow to a plain 1 on each axis.
const engine::Vec3 HELL_STEP_SCALE{1, 2, 2};

// What follows the level type: one value for each side.
struct SidePair {
  const char* angel;
  const char* demon;
  const char* For(bool isAngel) const { return isAngel ? angel : demon; }
};
constexpr SidePair SKY_MATERIAL{"tiankong", "tiankong_hong"};
constexpr SidePair CLOUD_SEA_MATERIAL{"yunhai", "yunhai 1"};
constexpr SidePair CLOUD_PIECE_MATERIAL{"yun 1", "hei yun"};
constexpr SidePair GLOW_COLOUR{"FFFFFF", "000000"};

// The fog of the bonus ending, by the side shown.
struct BonusFog {
  const char* colour;
  float end;
};
// Both sides share this start distance; colour and end distance differ by side.
constexpr float BONUS_FOG_START = 24.1f;
constexpr BonusFog HEAVEN_FOG{"D0FAFF", 31.9f};
constexpr BonusFog HELL_FOG{"FF6842", 58.2f};

constexpr std::string_view MATERIAL_FOLDER = "Material";

std::shared_ptr<engine::Material> LoadMaterial(const char* name) {
  return LocalAssetMgr::Instance().Load_Asset<engine::Material>(std::string(MATERIAL_FOLDER), name);
}

// A null renderer comes from a look-up that found nothing, and is skipped. When the material
// cannot be loaded the renderer keeps the one it has.
void SetMaterial(engine::MeshRenderer* renderer, const char* name) {
  if (!renderer) return;
  if (auto material = LoadMaterial(name)) renderer->SetMaterial(material);
}

void SetSky(const char* name) {
  if (auto material = LoadMaterial(name)) engine::RenderSettings::SetSkybox(material);
}

void ShowResult(bool isSuccess) {
  RunLinks::ShowResult(isSuccess);
}


engine::GameObject* ObjectOf(engine::Transform* t) { return t ? t->GetGameObject() : nullptr; }

void Trigger(engine::Animator* animator, std::string_view trigger) {
  if (animator) animator->SetTrigger(trigger);
}

// The look-ups of a template; a missing one is logged and left null, and the
// operations that need it then do nothing.
class Lookup {
 public:
  Lookup(engine::GameObject* on, std::string_view where) : on_(on), where_(where) {}
  // A null root takes the same path as a missing child: an error is logged and null returned. One
  // missing parent therefore logs again for each path asked for beneath it.
  engine::Transform* Transform(std::string_view path) const {
    engine::Transform* found = on_ ? on_->GetTransform()->Find(path) : nullptr;
    if (!found) engine::Log::Error("LevelMgr: " + where_ + " has no \"" + std::string(path) + "\"");
    return found;
  }
  engine::GameObject* Object(std::string_view path) const { return ObjectOf(Transform(path)); }
  template <class T>
  T* Component(std::string_view path) const {
    engine::GameObject* object = Object(path);
    T* found = object ? object->GetComponent<T>() : nullptr;
    // Logged when the object exists without the component; a missing object has already been
    // logged by Transform, so it is not reported twice.
    if (object && !found) engine::Log::Error("LevelMgr: \"" + std::string(path) + "\" in " + where_ + " lacks its component");
    return found;
  }

 private:
  engine::GameObject* on_;
  // An owned copy: callers pass a temporary string that is gone once the constructor call ends, so
  // a view kept here would dangle.
  std::string where_;
};

// Takes direct children in child order, so for a road the index in the list is the position of the
// step. A null root gives an empty list, and the road then counts zero steps.
std::vector<engine::GameObject*> ChildrenOf(engine::Transform* root) {
  std::vector<engine::GameObject*> out;
  if (!root) return out;
  for (int i = 0; i < root->ChildCount(); ++i) out.push_back(root->GetChild(i)->GetGameObject());
  return out;
}

}  // namespace

// Shifts to a zero base for the modulo and back again, so the last template is reachable: level 50
// gives 49 % 50 + 1 = 50, and level 51 gives 50 % 50 + 1 = 1.
int LevelMgr::TemplateNumber(int level) {
  // Level numbers start at 1; anything lower counts as level 1.
  return (std::max(level, 1) - 1) % LEVEL_TEMPLATE_COUNT + 1;
}

// The template count is a multiple of the bonus interval, so a template keeps its role on each
// round: levels 5 and 55 both use template 5 and both are bonus levels. Changing one constant
// alone can break this pairing.
bool LevelMgr::IsBonusLevel(int level) { return level % BONUS_LEVEL_EVERY == 0; }

std::string LevelMgr::TemplatePath(int level) { return "Level/Level_" + std::to_string(TemplateNumber(level)); }

// Changes the number and the save, not the track: the built instance stays until LoadLevel runs.
void LevelMgr::SetLevel(int level) {
  m_level = level;
  LocalSave::SetInt(save_key::LEVEL, level);
}

void LevelMgr::Init() {
  // The level is built before the subscription, so the handler gets no bus message while the first
  // level is half assembled.
  InitData();
  InitMsg();
}

// Ends the subscription and nothing else; the level instance and the references into it stay.
void LevelMgr::Clear() { ClearMsg(); }

void LevelMgr::InitData() {
  m_level = LocalSave::GetInt(save_key::LEVEL, 1);
  if (m_level < 1) {
    // Only a damaged store holds this; the numbers only grow from 1.
    engine::Log::Error("LevelMgr: stored level " + std::to_string(m_level) + " is below 1, playing level 1");
    // Corrected in memory alone. The store keeps its old value until the next SetLevel, so the
    // error is logged again at each start before that.
    m_level = 1;
  }
  // Resolved before LoadLevel, because setting up a normal level switches this follower's object
  // on.
  engine::GameObject* endView = engine::GameObject::Find("EndView");
  endFollow = endView ? endView->GetComponent<EndFollowProxy>() : nullptr;
  if (!endFollow) engine::Log::Error("LevelMgr: no EndFollowProxy on \"EndView\"");
  LoadLevel();
}

void LevelMgr::InitMsg() {
  RegisterMsgs<LevelMgr>(this, LISTENERS);
}

void LevelMgr::ClearMsg() {
  UnregisterMsgs<LevelMgr>(this, LISTENERS);
}

void LevelMgr::LoadLevel() {
  isChange = false;
  targetType = TargetPlayerType::Human;
  ClearLevelLists();
  if (engine::GameObject* old = goLevel.Get()) engine::GameObject::Destroy(old);
  goLevel.Reset();
  isBonus = IsBonusLevel(m_level);
  // With no instance the lists stay empty and the pointers null, so the geometry getters answer 0
  // or null. The player's end view is then left as it was.
  if (!BuildInstance()) return;
  // Has to come before the set-up below, which turns the coins collected here to a side on a bonus
  // level.
  CollectPickups();
  if (isBonus)
    SetUpBonusLevel();
  else
    SetUpNormalLevel();
  PlayerMgr::Instance().SetEndView(!isBonus);
}

// Every reference into the old instance goes with it, so nothing dangles when
// the new template is missing.
void LevelMgr::ClearLevelLists() {
  items.clear();
  coins.clear();
  poolList.clear();
  doors.clear();
  heavenStairs.clear();
  hellStairs.clear();
  // Dropped together with the steps they drive; ChangeRoad sizes them again, so each step of the
  // next level starts with a fresh chase.
  heavenChases_.clear();
  hellChases_.clear();
  cloudRendererList.clear();
  trEnd = trHeaven = trHell = trDoor = trStart = trCamera3 = trGod = trDemon = nullptr;
  trAngelCamera = trDemonCamera = nullptr;
  goHeaven = goHell = goEnd = goGod = goDemon = goCloud = nullptr;
  animAngelDoor = animDemonDoor = nullptr;
  matCloud = nullptr;
  psGlow = nullptr;
}

bool LevelMgr::BuildInstance() {
  auto stored = LocalAssetMgr::Instance().Load_Prefab(TemplatePath(m_level));
  if (!stored) return false;  // the loader has logged the missing template
  goLevel = engine::Templates::Instantiate(*stored);
  return static_cast<bool>(goLevel);
}

void LevelMgr::CollectPickups() {
  engine::GameObject* level = goLevel.Get();
  items = level->GetComponentsInChildren<Item>();
  for (Item* item : items) item->Reset();
  coins = level->GetComponentsInChildren<Coin>();
  for (Coin* coin : coins) coin->Reset();
  poolList = level->GetComponentsInChildren<Pool>();
  doors = level->GetComponentsInChildren<Door>();
}

// A bonus level has its own, shorter set of markers: "End" serves as trStart, while trEnd,
// trHeaven, trHell and trDoor stay null and their position getters answer 0.
void LevelMgr::ResolveBonusLevel() {
  const Lookup level(goLevel.Get(), TemplatePath(m_level));
  matCloud = level.Component<engine::MeshRenderer>("Plane");
  trStart = level.Transform("End");
  goGod = level.Object("God");
  goDemon = level.Object("emo_666");
  trCamera3 = level.Transform("Main Camera (3)");
}

void LevelMgr::ResolveNormalLevel() {
  const std::string where = TemplatePath(m_level);
  // Everything below hangs from this platform. If it is missing, each further look-up logs and
  // gives null, and the level still loads without its end scenery.
  goEnd = Lookup(goLevel.Get(), where).Object("Dixing/tai_4 (1)");
  const Lookup end(goEnd, where + " end platform");
  heavenStairs = ChildrenOf(end.Transform("HeavenRoad/RoadRoot"));
  hellStairs = ChildrenOf(end.Transform("HellRoad/RoadRoot"));
  trEnd = end.Transform("End");
  trHeaven = end.Transform("Heaven");
  trHell = end.Transform("Hell");
  trDoor = end.Transform("Door");
  trStart = end.Transform("Start");
  goHeaven = end.Object("HeavenRoad");
  goHell = end.Object("HellRoad");
  trGod = end.Transform("God");
  trDemon = end.Transform("Demon");
  // Searched below the roads, so goHeaven and goHell must be resolved first.
  animAngelDoor = Lookup(goHeaven, where + " heaven road").Component<engine::Animator>("men");
  animDemonDoor = Lookup(goHell, where + " hell road").Component<engine::Animator>("men_diyu");
  trAngelCamera = end.Transform("AngelCamera");
  trDemonCamera = end.Transform("DemonCamera");
  goCloud = end.Object("Cloud");
  matCloud = end.Component<engine::MeshRenderer>("Plane");
}

// "Dixing/Yunlu" is optional: without it the level has no glow and no cloud pieces.
void LevelMgr::ResolveCloudPieces() {
  // Uses Find directly instead of Lookup, so that an absent optional branch is not logged as an
  // error. goLevel is set here, since LoadLevel returns early when the build fails.
  engine::Transform* yunlu = goLevel->GetTransform()->Find("Dixing/Yunlu");
  if (!yunlu) return;
  if (engine::Transform* glow = yunlu->Find("Glow")) psGlow = glow->GetGameObject()->GetComponent<engine::ParticleSystem>();
  for (engine::GameObject* piece : ChildrenOf(yunlu->Find("Cloud")))
    if (auto* renderer = piece->GetComponent<engine::MeshRenderer>()) cloudRendererList.push_back(renderer);
}

void LevelMgr::SetUpBonusLevel() {
  ResolveBonusLevel();
  const bool god = PlayerMgr::Instance().run.nextIsGod;
  ChangeBonusEnd(god);
  PlayerMgr::Instance().SetState(god);  // the view's AllSet: the fully transformed figure
  for (Coin* coin : coins) coin->ChangeCoinType(god ? CoinType::Angel : CoinType::Demon);
  SetSky(SKY_MATERIAL.For(god));
  SetMaterial(matCloud, CLOUD_SEA_MATERIAL.For(god));
}

void LevelMgr::SetUpNormalLevel() {
  ResolveNormalLevel();
  if (endFollow) endFollow->GetGameObject()->SetActive(true);
  // The end scenery starts hidden. ChangeEnd later shows one road, and OpenDoor shows the figure
  // of the chosen side.
  Util::SetActive(goHeaven, false);
  Util::SetActive(goHell, false);
  Util::SetActive(ObjectOf(trDoor), false);
  Util::SetActive(ObjectOf(trGod), false);
  Util::SetActive(ObjectOf(trDemon), false);
  Util::SetActive(goCloud, false);
  // A progress of 0 gives a count of 0, which no step index is below, so each step is sent to
  // scale 0 and the stairs can grow from nothing.
  ChangeHeavenRoad(1, 0);
  ChangeHellRoad(1, 0);
  ResolveCloudPieces();
  // The sky belongs to the render settings and outlives the level instance, so a demon sky from
  // the level before would stay if it were not set here.
  SetSky(SKY_MATERIAL.angel);
}

void LevelMgr::NextLevel() {
  // Must come first: LoadLevel sets the player's end view and, on a bonus level, its transformed
  // state, which a later reset could undo.
  PlayerMgr::Instance().Reset();
  LoadLevel();
}

void LevelMgr::Reset() {
  for (Item* item : items) item->Reset();
  for (Coin* coin : coins) coin->Reset();
  // Brings back the gates that OnChangeLevelType switched off. Together with clearing isChange
  // this lets the next attempt pick a side again.
  for (Door* door : doors) door->GetGameObject()->SetActive(true);
  isChange = false;
  targetType = TargetPlayerType::Human;
}

void LevelMgr::LevelComplete() {
  Send::SendMsg(SendType::LevelComplete);
  TaskFeed::GamePlayed();
  GameStateMgr::Instance().SwitchState(GameState::GameOver);
  ShowResult(true);
  Zentor::Bundles::SDKBundle::GameSuccess(std::to_string(m_level));
  // Kept last, so that the report above carries the number just played. From here on m_level names
  // the next level while the finished track is still standing.
  SetLevel(counters::SaturatingAdd(m_level, 1));
}

// The number is left alone, so the same level is played again.
void LevelMgr::LevelFail() {
  TaskFeed::GamePlayed();
  GameStateMgr::Instance().SwitchState(GameState::GameOver);
  ShowResult(false);
  Zentor::Bundles::SDKBundle::GameFailed(std::to_string(m_level));
}

float LevelMgr::GetEndValue() const { return trEnd ? trEnd->Position().z : 0; }
engine::Vec3 LevelMgr::GetHeavenPos() const { return trHeaven ? trHeaven->Position() : engine::Vec3(0); }
engine::Vec3 LevelMgr::GetHellPos() const { return trHell ? trHell->Position() : engine::Vec3(0); }
float LevelMgr::GetDoorPosZ() const { return trDoor ? trDoor->Position().z : 0; }
engine::Vec3 LevelMgr::GetDoorPos() const { return trDoor ? trDoor->Position() : engine::Vec3(0); }
float LevelMgr::GetStartPosZ() const { return trStart ? trStart->Position().z : 0; }
engine::Transform* LevelMgr::GetStartPos() const { return trStart; }
float LevelMgr::GetDoorOffset() const { return GetDoorPosZ() - GetStartPosZ(); }
engine::Transform* LevelMgr::GetCamera(bool isAngel) const { return isAngel ? trAngelCamera : trDemonCamera; }

engine::Transform* LevelMgr::GetBonusEndCamera() {
  // Both figures start; the hidden one plays unseen.
  if (goGod) Trigger(Util::GetChildControl<engine::Animator>(goGod, "God (1)/God"), "Show");
  if (goDemon) Trigger(Util::GetChildControl<engine::Animator>(goDemon, "emo_666"), "Show");
  return trCamera3;
}

// Turns progress into a number of steps. With 20 steps, max 0.5 and progress 0.5 the result is 20
// x 0.5 x 0.5 = 5. Progress is clamped to 0..1 but max is not.
float LevelMgr::GetHeavenValue(float max, float progress) const {
  return static_cast<float>(heavenStairs.size()) * max * std::clamp(progress, 0.0f, 1.0f);
}

float LevelMgr::GetHellValue(float max, float progress) const {
  return static_cast<float>(hellStairs.size()) * max * std::clamp(progress, 0.0f, 1.0f);
}

void LevelMgr::ChangeRoad(const std::vector<engine::GameObject*>& steps, std::vector<ScaleChase>& chases, float shown,
                          engine::Vec3 full) {
  // Leaves existing chases in place when the size is unchanged, so repeated calls keep sending to
  // the same chase for each step.
  chases.resize(steps.size());
  // A step is shown once the count passes its index: 5.0 shows indexes 0 to 4, and 5.2 already
  // sends index 5 to its full size. The rest are sent to 0, so a falling value shrinks the road
  // again.
  for (size_t i = 0; i < steps.size(); ++i)
    chases[i].Send(steps[i]->GetTransform(), shown > i ? full : engine::Vec3(0), STAIR_TWEEN_TIME);
}

void LevelMgr::ChangeHeavenRoad(float max, float value) {
  ChangeRoad(heavenStairs, heavenChases_, GetHeavenValue(max, value), engine::Vec3(1));
}

void LevelMgr::ChangeHellRoad(float max, float value) {
  ChangeRoad(hellStairs, hellChases_, GetHellValue(max, value), HELL_STEP_SCALE);
}

// The two roads exclude each other, and the cloud layer goes with the heaven road.
void LevelMgr::ChangeEnd(bool isHeaven) {
  Util::SetActive(goHeaven, isHeaven);
  Util::SetActive(goCloud, isHeaven);
  Util::SetActive(goHell, !isHeaven);
}

void LevelMgr::OpenDoor(bool isAngel) {
  engine::Transform* figure = isAngel ? trGod : trDemon;
  // The gate opens even when the level has no figure to show behind it.
  Trigger(isAngel ? animAngelDoor : animDemonDoor, "Open");
  if (!figure) return;
  figure->GetGameObject()->SetActive(true);
  // The figure may go with its level before the tween ends; the tween then ends silently.
  const std::string_view animated = isAngel ? "God" : "emo_666";
  engine::Ref<engine::GameObject> owner = figure->GetGameObject();
  // Runs after this method has returned, so it holds copies: the reference to the figure and a
  // view of a string literal, which lives as long as the program.
  auto show = [owner, animated] {
    if (engine::GameObject* object = owner.Get()) Trigger(Util::GetChildControl<engine::Animator>(object, animated), "Show");
  };
  // The angel side moves by an offset from where the template put the figure: a local z of -35
  // would end at 0. The demon side moves to a fixed local position, whatever its start.
  if (isAngel)
    engine::TweenTo::LocalMoveZ(figure, GOD_RISE, FIGURE_TWEEN_TIME).SetRelative().OnComplete(show);
  else
    engine::TweenTo::LocalMove(figure, DEMON_FIGURE_POS, FIGURE_TWEEN_TIME).OnComplete(show);
}

void LevelMgr::CloseDoor() { Util::SetActive(ObjectOf(trDoor), false); }

void LevelMgr::ChangeBonusEnd(bool isHeaven) {
  Util::SetActive(goGod, isHeaven);
  Util::SetActive(goDemon, !isHeaven);
  // Follows the kind of level, not the side. On a normal level this switches the fog off and
  // leaves its colour and distances untouched.
  engine::RenderSettings::SetFog(isBonus);
  if (!isBonus) return;
  const BonusFog& fog = isHeaven ? HEAVEN_FOG : HELL_FOG;
  engine::RenderSettings::SetFogColour(ToolMgr::HexToColor(fog.colour));
  engine::RenderSettings::SetFogStartDistance(BONUS_FOG_START);
  engine::RenderSettings::SetFogEndDistance(fog.end);
}

void LevelMgr::OnChangeLevelType(const Payload& objs) {
  std::optional<TargetPlayerType> side = PayloadAt<TargetPlayerType>(objs, 0);
  // A message without a readable side is dropped before isChange is set, so it does not use up the
  // attempt's one change.
  if (!side || isChange) return;
  targetType = *side;
  const bool angel = *side == TargetPlayerType::Angel;  // any other value counts as the demon side
  // Items work from their default side: on the angel side each keeps it, on the demon side each
  // swaps, so an item that defaults to Demon becomes Angel. Coins instead all take the picked
  // side. As the default never changes here, repeated attempts do not add up.
  for (Item* item : items) item->ChangeType(angel);
  for (Coin* coin : coins) coin->ChangeCoinType(angel ? CoinType::Angel : CoinType::Demon);
  for (Pool* pool : poolList) pool->ChangeType(angel);
  for (Door* door : doors) door->GetGameObject()->SetActive(false);
  RecolourScenery(angel);
  isChange = true;
}

// On a bonus level psGlow is null and the list of cloud pieces is empty, because they are resolved
// for normal levels alone; sky and cloud sea are then all that is recoloured.
void LevelMgr::RecolourScenery(bool angel) {
  SetSky(SKY_MATERIAL.For(angel));
  SetMaterial(matCloud, CLOUD_SEA_MATERIAL.For(angel));
  if (psGlow) psGlow->startColor = ToolMgr::HexToColor(GLOW_COLOUR.For(angel));
  for (engine::MeshRenderer* piece : cloudRendererList) SetMaterial(piece, CLOUD_PIECE_MATERIAL.For(angel));
}

}  // namespace game
