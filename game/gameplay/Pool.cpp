/*
 * Keeps a list of the pools that have awoken and switches a pool's side at run time. Awake lists
 * the pool and watches its transform; the destructor undoes both. All of these set one shared
 * flag, which TakePosesMoved reads and clears, so a second caller would miss a move the first has
 * taken.
 */
#include "game/gameplay/Pool.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/fx/ParticleSystem.h"
#include "game/frame/ToolMgr.h"

namespace game {

REGISTER_COMPONENT(Pool, engine::Field("DefaultType", &Pool::DefaultType), engine::Field("Type", &Pool::Type));

namespace {
constexpr const char* ANGEL_POOL_COLOR = "FFFFFF";
constexpr const char* DEMON_POOL_COLOR = "AB0000";
}  // namespace

std::vector<Pool*>& Pool::List() {
  static std::vector<Pool*> pools;
  return pools;
}

const std::vector<Pool*>& Pool::All() { return List(); }

Pool::~Pool() {
  // Before Awake the pool is not listed and watched_ is null, so both steps do nothing. The watch
  // has to go here, because watch_ dies with the pool.
  std::erase(List(), this);
  if (watched_) watched_->RemovePoseWatch(&watch_);
  posesMoved_ = true;
}

bool Pool::TakePosesMoved() {
  const bool moved = posesMoved_;
  posesMoved_ = false;
  return moved;
}

// Listed once on its object, so a pool that is only a component (the template
// check's scratch copy) is never among them.
void Pool::Awake() {
  List().push_back(this);
  watched_ = GetTransform();
  watched_->AddPoseWatch(&watch_);
  posesMoved_ = true;
  GetGameObject()->SetLayer(engine::LayerMask::NameToLayer("Pool"));
  ShowSurface();
}

void Pool::ShowSurface() {
  const bool angel = Type == TargetPlayerType::Angel;
  if (engine::Transform* surface = GetTransform()->Find("SurfaceAngel")) surface->GetGameObject()->SetActive(angel);
  if (engine::Transform* surface = GetTransform()->Find("SurfaceDemon")) surface->GetGameObject()->SetActive(!angel);
}

void Pool::ChangeType(bool isAngel) {
  // DefaultType Demon gives Demon for true and Angel for false; the current Type is not consulted,
  // so repeating a call does not toggle.
  if (isAngel)
    Type = DefaultType;
  else
    Type = DefaultType == TargetPlayerType::Angel ? TargetPlayerType::Demon : TargetPlayerType::Angel;
  ShowSurface();
  auto* particles = GetComponent<engine::ParticleSystem>();
  if (!particles) return;
  particles->startColor = ToolMgr::HexToColor(Type == TargetPlayerType::Angel ? ANGEL_POOL_COLOR : DEMON_POOL_COLOR);
  particles->Stop();
  particles->Play();
}

}  // namespace game
