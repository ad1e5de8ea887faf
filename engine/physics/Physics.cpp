// Physics world on Bullet.
//
//  1. Entries: one Bullet object per active collider, built lazily so that
//     template fields set after AddComponent are seen.
//  2. Pair filter: which overlapping pairs Bullet should examine at all.
//  3. Sync: colliders follow their transforms. Only entries that may have
//     changed are looked at: those whose transform's pose was invalidated,
//     those not built or torn down, those whose measures were set, and the
//     rigid bodies' own (their fields are plain members).
//  4. Step: physics moves, sync, simulate, write back, trigger contacts.
//  5. Ray casts filtered by layer.
#include "engine/physics/Physics.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/FrameLoop.h"
#include "engine/text/NumberText.h"
#include "engine/time/Time.h"

namespace engine {

// One collider's presence in the physics world; the collider points at it
// from OnEnable to OnDisable.
struct PhysicsEntry final : Transform::PoseWatch {
  // Puts the entry on the list the next sync looks at.
  void Queue() {
    if (queueSlot >= 0) return;
    queueSlot = static_cast<int>(queue->size());
    queue->push_back(this);
  }
  void PoseInvalidated() override { Queue(); }

  std::vector<PhysicsEntry*>* queue = nullptr;  // the world's list of entries to sync
  int queueSlot = -1;  // index in it, -1 while not on it
  uint32_t id = 0;  // stable while the collider stays in; names its contacts
  Collider* collider = nullptr;
  Transform* transform = nullptr;  // the collider's, kept to spare a lookup per step
  int slot = -1;  // index in Physics::Impl::entries
  // What the Bullet object was built from; any difference rebuilds it.
  ColliderShape shape;
  Vec3 center{0, 0, 0};
  Vec3 scale{1, 1, 1};
  bool isTrigger = false;
  bool measuresSet = false;   // a measure of the collider was set since the last step's check
  Rigidbody* body = nullptr;  // the live rigid body the collider moves with
  bool primary = false;       // the Bullet object is that body's btRigidBody
  bool dynamic = false;       // primary, and the body is not kinematic
  bool useGravity = true;
  float mass = 1;
  bool freezeRotation = false;
  uint64_t version = 0;  // transform version the Bullet pose was taken from
  std::unique_ptr<btCollisionShape> btShape;
  std::unique_ptr<btCollisionObject> object;  // null until built
};

namespace {

constexpr float MIN_MASS = 0.0001f;
constexpr float MIN_HALF_EXTENT = 0.0005f;
constexpr int ALL_GROUPS = -1;

btVector3 ToBt(const Vec3& v) { return {v.x, v.y, v.z}; }
Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
Quat FromBt(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

PhysicsEntry* EntryOf(const btCollisionObject* object) {
  return object ? static_cast<PhysicsEntry*>(object->getUserPointer()) : nullptr;
}

uint64_t PairKey(const PhysicsEntry& a, const PhysicsEntry& b) {
  uint64_t lo = std::min(a.id, b.id), hi = std::max(a.id, b.id);
  return (hi << 32) | lo;
}

// World pose of a collider's shape: its object's pose moved by the scaled centre.
btTransform ShapePose(const Transform& t, const Vec3& scaledCenter) {
  Quat rotation = t.Rotation();
  return btTransform(ToBt(rotation), ToBt(t.Position() + rotation * scaledCenter));
}

// s is the object's scale, made positive.
std::unique_ptr<btCollisionShape> MakeCapsule(const Collider& c, const Vec3& dims, const Vec3& s) {
  int axis = static_cast<int>(dims.z);
  if (axis < 0 || axis > 2) {
    Log::Warning("CapsuleCollider: direction " + std::to_string(axis) + " on " + c.Name() + " is not 0, 1 or 2; using 1");
    axis = 1;
  }
  float across = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
  float radius = std::max(dims.x * across, MIN_HALF_EXTENT);
  float straight = std::max(dims.y * s[axis] - 2 * radius, 0.0f);  // Bullet measures between the caps' centres
  if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, straight);
  if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, straight);
  return std::make_unique<btCapsuleShape>(radius, straight);
}

std::unique_ptr<btCollisionShape> MakeShape(const Collider& c, const ColliderShape& shape, const Vec3& scale) {
  Vec3 s = glm::abs(scale);
  switch (shape.kind) {
    case ColliderShape::Kind::Box:
      return std::make_unique<btBoxShape>(ToBt(glm::max(glm::abs(shape.dims) * s * 0.5f, Vec3(MIN_HALF_EXTENT))));
    case ColliderShape::Kind::Sphere:
      return std::make_unique<btSphereShape>(std::max(shape.dims.x * std::max({s.x, s.y, s.z}), MIN_HALF_EXTENT));
    case ColliderShape::Kind::Capsule:
      return MakeCapsule(c, shape.dims, s);
  }
  return std::make_unique<btSphereShape>(MIN_HALF_EXTENT);
}

// Which overlapping pairs Bullet examines: static colliders never meet each
// other, parts of one body never meet, and solid pairs matter only when a
// dynamic body can be pushed. The rest are trigger contacts.
bool WantsPair(const PhysicsEntry& a, const PhysicsEntry& b) {
  if (!a.body && !b.body) return false;
  if (a.body == b.body) return false;
  if (a.isTrigger || b.isTrigger) return true;
  return a.dynamic || b.dynamic;
}

struct PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    auto* a = EntryOf(static_cast<btCollisionObject*>(p0->m_clientObject));
    auto* b = EntryOf(static_cast<btCollisionObject*>(p1->m_clientObject));
    return a && b && WantsPair(*a, *b);
  }
};

// Closest hit among colliders whose object's layer is in the mask.
struct LayerRayCallback : btCollisionWorld::ClosestRayResultCallback {
  LayerRayCallback(const btVector3& from, const btVector3& to, uint32_t mask, bool hitTriggers)
      : ClosestRayResultCallback(from, to), layerMask(mask), hitTriggers(hitTriggers) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* entry = EntryOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
    if (!entry || !entry->collider) return false;
    if (!hitTriggers && entry->isTrigger) return false;
    int layer = entry->collider->GetGameObject()->Layer();
    return layer >= 0 && layer < 32 && (layerMask & (1u << layer)) != 0;
  }

  uint32_t layerMask;
  bool hitTriggers;
};

// A trigger contact that began in this step, delivered after the step.
struct TriggerEvent {
  Ref<Collider> a;
  Ref<Collider> b;
};

bool InWorld(const Collider* c) { return c && c->IsAlive() && c->IsActiveAndEnabled(); }

// Every component of the object (and of the rigid body's object the collider
// belongs to, when that is another one) hears of the contact.
void DeliverTo(GameObject* object, Collider& other) {
  if (!object || !object->ActiveInHierarchy()) return;
  std::vector<Ref<Component>> recipients;
  for (auto* c : object->GetComponents<Component>()) recipients.emplace_back(c);
  for (auto& r : recipients)
    if (Component* c = r.Get(); c && object->ActiveInHierarchy() && other.IsAlive()) c->OnTriggerEnter(other);
}

void DeliverToOwners(Collider& self, Collider& other) {
  GameObject* own = self.GetGameObject();
  Rigidbody* body = self.AttachedRigidbody();
  GameObject* bodyObject = body && body->IsActiveAndEnabled() ? body->GetGameObject() : nullptr;
  DeliverTo(own, other);
  if (bodyObject && bodyObject != own && self.IsAlive()) DeliverTo(bodyObject, other);
}

// Bullet's default pools hold 4,096 contact manifolds and pair algorithms and
// are written through when made (4 MB at start-up); a level keeps a few dozen
// pairs touching. Past the pool Bullet allocates as it goes, so nothing changes.
btDefaultCollisionConstructionInfo SmallPools() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 256;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
  return info;
}

// Bullet's world, but for the bounding boxes a step works out again: Bullet
// looks at every object for the awake ones, while here only the objects that
// can be awake are looked at (a body's and those riding on one; the scenery
// sleeps, and sleeping statics are never woken), in the world's order, as
// Bullet would. A track twice as long costs a step no more for it.
class GameWorld final : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  void NoteAwake(btCollisionObject* object) { awake_.push_back(object); }
  void Forget(btCollisionObject* object) { std::erase(awake_, object); }

  void updateAabbs() override {
    if (m_forceUpdateAllAabbs) return btDiscreteDynamicsWorld::updateAabbs();
    std::sort(awake_.begin(), awake_.end(), [](const btCollisionObject* a, const btCollisionObject* b) {
      return a->getWorldArrayIndex() < b->getWorldArrayIndex();
    });
    for (btCollisionObject* object : awake_)
      if (object->isActive()) updateSingleAabb(object);
  }

 private:
  std::vector<btCollisionObject*> awake_;
};

}  // namespace

struct Physics::Impl {
  Impl() {
    world.setGravity(btVector3(0, -9.81f, 0));
    // Static colliders are sleeping; the sync updates a box only when it moved.
    world.setForceUpdateAllAabbs(false);
    world.getPairCache()->setOverlapFilterCallback(&filter);
  }
  ~Impl() {
    for (auto& e : entries) Teardown(*e);
  }

  void Add(Collider* c);
  void Remove(Collider* c);
  void AddBody(Rigidbody* rb);
  void RemoveBody(Rigidbody* rb);
  void TeardownBodyParts(Rigidbody* rb);
  void TeardownEntriesOf(Rigidbody* rb);

  bool ConfigChanged(const PhysicsEntry& e) const;
  void Build(PhysicsEntry& e);
  void BuildRigidBody(PhysicsEntry& e, const btTransform& pose);
  void BuildStaticObject(PhysicsEntry& e, const btTransform& pose);
  void Teardown(PhysicsEntry& e);
  // Measures are looked at only for a step; a ray cast between steps takes
  // the colliders' new poses and the ones added since.
  enum class SyncScope { PosesOnly, PosesAndMeasures };
  void Sync(PhysicsEntry& e, SyncScope scope);
  void SyncQueued(SyncScope scope);

  void ApplyMoves();
  void ApplyVelocities();
  bool MayRest() const;
  bool AnySolidContact();
  void KeepKinematicState(float dt);
  void WriteBack();
  std::vector<TriggerEvent> CollectTriggerContacts();
  void DropContacts(uint32_t id);

  btDefaultCollisionConfiguration config{SmallPools()};
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  GameWorld world{&dispatcher, &broadphase, &solver, &config};
  PairFilter filter;
  std::vector<std::unique_ptr<PhysicsEntry>> entries;
  std::vector<PhysicsEntry*> queue;  // what the next sync looks at; null where an entry left
  std::vector<Rigidbody*> bodies;
  std::unordered_set<uint64_t> contacts;  // trigger pairs touching after the last step
  uint32_t nextId = 1;
};

// --- Entries ---------------------------------------------------------------

void Physics::Impl::Add(Collider* c) {
  auto entry = std::make_unique<PhysicsEntry>();
  entry->id = nextId++;
  entry->collider = c;
  entry->transform = c->GetTransform();
  entry->slot = static_cast<int>(entries.size());
  entry->queue = &queue;
  entry->Queue();
  entry->transform->AddPoseWatch(entry.get());
  c->entry_ = entry.get();
  entries.push_back(std::move(entry));
  // Another collider of a body may have to give up being its primary one.
  if (Rigidbody* rb = c->AttachedRigidbody(); rb && rb->registered_) TeardownBodyParts(rb);
}

void Physics::Impl::Remove(Collider* c) {
  PhysicsEntry* e = c->entry_;
  if (!e) return;
  Rigidbody* body = e->primary ? e->body : nullptr;
  Teardown(*e);
  DropContacts(e->id);
  e->transform->RemovePoseWatch(e);
  if (e->queueSlot >= 0) queue[e->queueSlot] = nullptr;
  c->entry_ = nullptr;
  int slot = e->slot;
  std::swap(entries[slot], entries.back());
  entries[slot]->slot = slot;
  entries.pop_back();
  if (body) TeardownEntriesOf(body);  // the body's next collider becomes primary
}

void Physics::Impl::AddBody(Rigidbody* rb) {
  rb->registered_ = true;
  bodies.push_back(rb);
  TeardownBodyParts(rb);
}

void Physics::Impl::RemoveBody(Rigidbody* rb) {
  TeardownEntriesOf(rb);
  rb->registered_ = false;
  std::erase(bodies, rb);
}

// The colliders of a body are rebuilt at the next sync, so that they agree on
// which of them carries the body. Removal paths use only the entries: they
// also run from destructors, when the object's components are going.
void Physics::Impl::TeardownEntriesOf(Rigidbody* rb) {
  for (auto& e : entries)
    if (e->body == rb) Teardown(*e);
}

void Physics::Impl::TeardownBodyParts(Rigidbody* rb) {
  TeardownEntriesOf(rb);
  for (Collider* c : rb->GetGameObject()->GetComponentsInChildren<Collider>(true))
    if (c->entry_) Teardown(*c->entry_);
}

void Physics::Impl::Teardown(PhysicsEntry& e) {
  e.Queue();  // built again at the next sync
  if (e.object) {
    world.removeCollisionObject(e.object.get());
    world.Forget(e.object.get());
  }
  e.object.reset();
  e.btShape.reset();
  if (e.primary && e.body && e.body->entry_ == &e) e.body->entry_ = nullptr;
  e.body = nullptr;
  e.primary = false;
  e.dynamic = false;
}

bool Physics::Impl::ConfigChanged(const PhysicsEntry& e) const {
  const Collider& c = *e.collider;
  if (c.Shape() != e.shape || c.Center() != e.center || c.IsTrigger() != e.isTrigger) return true;
  if (!e.primary) return false;
  const Rigidbody& rb = *e.body;
  return rb.isKinematic == e.dynamic || rb.useGravity != e.useGravity || rb.mass != e.mass ||
         rb.freezeRotation != e.freezeRotation;
}

void Physics::Impl::Build(PhysicsEntry& e) {
  Collider& c = *e.collider;
  Transform& t = *e.transform;
  e.shape = c.Shape();
  e.center = c.Center();
  e.isTrigger = c.IsTrigger();
  e.measuresSet = false;
  e.scale = t.LossyScale();
  Rigidbody* rb = c.AttachedRigidbody();
  e.body = rb && rb->registered_ ? rb : nullptr;
  if (e.body && e.body->GetGameObject() == c.GetGameObject()) {
    // The first collider in the world on the body's own object carries it.
    for (Collider* sibling : c.GetGameObject()->GetComponents<Collider>())
      if (sibling->entry_) {
        e.primary = sibling == &c;
        break;
      }
  }
  e.btShape = MakeShape(c, e.shape, e.scale);
  btTransform pose = ShapePose(t, e.center * e.scale);
  if (e.primary)
    BuildRigidBody(e, pose);
  else
    BuildStaticObject(e, pose);
  e.version = t.Version();
}

void Physics::Impl::BuildRigidBody(PhysicsEntry& e, const btTransform& pose) {
  Rigidbody& rb = *e.body;
  e.dynamic = !rb.isKinematic;
  e.useGravity = rb.useGravity;
  e.mass = rb.mass;
  e.freezeRotation = rb.freezeRotation;
  float mass = 0;
  btVector3 inertia(0, 0, 0);
  if (e.dynamic) {
    mass = rb.mass >= MIN_MASS ? rb.mass : MIN_MASS;  // false for NaN too
    if (mass != rb.mass)
      Log::Warning("Rigidbody: mass " + NumberText(rb.mass) + " on " + rb.Name() + " is too small; using 0.0001");
    e.btShape->calculateLocalInertia(mass, inertia);
  }
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, e.btShape.get(), inertia);
  info.m_startWorldTransform = pose;
  auto body = std::make_unique<btRigidBody>(info);
  if (e.dynamic) {
    if (!rb.useGravity) body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    if (rb.freezeRotation) body->setAngularFactor(0);
    body->setLinearVelocity(ToBt(rb.velocity_));
    body->setAngularVelocity(ToBt(rb.freezeRotation ? Vec3(0) : rb.angularVelocity_));
  } else {
    body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    rb.velocity_ = rb.angularVelocity_ = Vec3(0);
  }
  rb.velocityChanged_ = false;
  if (e.isTrigger) body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  // Bodies never sleep: a sleeping body would miss the triggers that come to it.
  body->forceActivationState(DISABLE_DEACTIVATION);
  body->setUserPointer(&e);
  world.addRigidBody(body.get(), ALL_GROUPS, ALL_GROUPS);
  world.NoteAwake(body.get());
  rb.entry_ = &e;
  e.object = std::move(body);
}

void Physics::Impl::BuildStaticObject(PhysicsEntry& e, const btTransform& pose) {
  auto object = std::make_unique<btCollisionObject>();
  object->setCollisionShape(e.btShape.get());
  object->setWorldTransform(pose);
  object->setInterpolationWorldTransform(pose);
  if (e.isTrigger) object->setCollisionFlags(object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  // A collider riding on a body stays awake so that its contacts are examined;
  // the others sleep and cost nothing while they stay put.
  object->forceActivationState(e.body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  object->setUserPointer(&e);
  world.addCollisionObject(object.get(), ALL_GROUPS, ALL_GROUPS);
  if (e.body) world.NoteAwake(object.get());
  e.object = std::move(object);
}

void Physics::Impl::DropContacts(uint32_t id) {
  std::erase_if(contacts, [id](uint64_t key) { return (key >> 32) == id || (key & 0xFFFFFFFFu) == id; });
}

// --- Sync --------------------------------------------------------------------

void Physics::Impl::Sync(PhysicsEntry& e, SyncScope scope) {
  // Only a set or a body's field changes a built collider's measures.
  if (e.object && scope == SyncScope::PosesAndMeasures && (e.measuresSet || e.primary) && ConfigChanged(e))
    Teardown(e);
  if (scope == SyncScope::PosesAndMeasures) e.measuresSet = false;
  if (!e.object) {
    Build(e);
    return;
  }
  Transform& t = *e.transform;
  const uint64_t version = t.Version();
  if (version == e.version) return;
  e.version = version;
  if (t.LossyScale() != e.scale) {
    Teardown(e);
    Build(e);
    return;
  }
  // Kinematic bodies take their velocity from this move when the step begins;
  // a dynamic body is placed where its transform was put.
  btTransform pose = ShapePose(t, e.center * e.scale);
  e.object->setWorldTransform(pose);
  if (e.dynamic) e.object->setInterpolationWorldTransform(pose);
  world.updateSingleAabb(e.object.get());
}

// In the order of the entries, as Bullet's objects are added in the order
// they are built. A step takes the entries off the list, but for the bodies'
// own, which are looked at every step.
void Physics::Impl::SyncQueued(SyncScope scope) {
  std::erase(queue, nullptr);
  std::sort(queue.begin(), queue.end(), [](const PhysicsEntry* a, const PhysicsEntry* b) { return a->slot < b->slot; });
  for (size_t i = 0; i < queue.size(); ++i) queue[i]->queueSlot = static_cast<int>(i);
  for (size_t i = 0; i < queue.size(); ++i) Sync(*queue[i], scope);
  if (scope == SyncScope::PosesOnly) return;
  size_t kept = 0;
  for (PhysicsEntry* e : queue) {
    if (!e) continue;
    if (e->primary || !e->object) {
      e->queueSlot = static_cast<int>(kept);
      queue[kept++] = e;
    } else {
      e->queueSlot = -1;
    }
  }
  queue.resize(kept);
}

// --- Step --------------------------------------------------------------------

void Physics::Impl::ApplyMoves() {
  for (Rigidbody* rb : bodies) {
    Transform* t = rb->GetTransform();
    if (rb->pendingPosition_) t->SetPosition(*rb->pendingPosition_);
    if (rb->pendingRotation_) t->SetRotation(*rb->pendingRotation_);
    rb->pendingPosition_.reset();
    rb->pendingRotation_.reset();
  }
}

void Physics::Impl::ApplyVelocities() {
  for (Rigidbody* rb : bodies) {
    if (!rb->velocityChanged_) continue;
    rb->velocityChanged_ = false;
    PhysicsEntry* e = rb->entry_;
    if (e && !e->dynamic) rb->velocity_ = rb->angularVelocity_ = Vec3(0);  // kinematic bodies ignore it
    if (!e || !e->dynamic) continue;
    auto* body = static_cast<btRigidBody*>(e->object.get());
    body->setLinearVelocity(ToBt(rb->velocity_));
    body->setAngularVelocity(ToBt(rb->angularVelocity_));
  }
}

bool Physics::Impl::MayRest() const {
  const bool gravity = !world.getGravity().fuzzyZero();
  for (const Rigidbody* rb : bodies) {
    const PhysicsEntry* e = rb->entry_;
    if (!e || !e->dynamic) continue;
    const auto* body = static_cast<const btRigidBody*>(e->object.get());
    if ((gravity && e->useGravity) || !e->freezeRotation || !body->getLinearVelocity().isZero() ||
        !body->getAngularVelocity().isZero())
      return false;
  }
  return true;
}

// Two solid colliders touching, one of them a dynamic body's: the solver's work.
bool Physics::Impl::AnySolidContact() {
  const int count = dispatcher.getNumManifolds();
  for (int i = 0; i < count; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const PhysicsEntry* a = EntryOf(m->getBody0());
    const PhysicsEntry* b = EntryOf(m->getBody1());
    if (a && b && !a->isTrigger && !b->isTrigger && (a->dynamic || b->dynamic) && m->getNumContacts() > 0) return true;
  }
  return false;
}

// What a simulated step does for the kinematic bodies, so that the next one
// takes only its own move as their velocity (they push with it).
void Physics::Impl::KeepKinematicState(float dt) {
  for (Rigidbody* rb : bodies)
    if (PhysicsEntry* e = rb->entry_; e && e->primary && !e->dynamic && e->object)
      static_cast<btRigidBody*>(e->object.get())->saveKinematicState(dt);
}

void Physics::Impl::WriteBack() {
  for (Rigidbody* rb : bodies) {
    PhysicsEntry* e = rb->entry_;
    if (!e || !e->dynamic) continue;
    auto* body = static_cast<btRigidBody*>(e->object.get());
    const btTransform& pose = body->getWorldTransform();
    Quat rotation = FromBt(pose.getRotation());
    Transform* t = rb->GetTransform();
    if (!e->freezeRotation) t->SetRotation(rotation);
    rotation = t->Rotation();
    t->SetPosition(FromBt(pose.getOrigin()) - rotation * (e->center * e->scale));
    e->version = t->Version();
    rb->velocity_ = FromBt(body->getLinearVelocity());
    rb->angularVelocity_ = FromBt(body->getAngularVelocity());
  }
}

// Trigger pairs whose shapes overlap now; those that did not after the last
// step have just begun. Only pairs that Bullet found overlapping are looked at.
std::vector<TriggerEvent> Physics::Impl::CollectTriggerContacts() {
  std::unordered_set<uint64_t> now;
  std::vector<TriggerEvent> began;
  int count = dispatcher.getNumManifolds();
  for (int i = 0; i < count; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    PhysicsEntry* a = EntryOf(m->getBody0());
    PhysicsEntry* b = EntryOf(m->getBody1());
    if (!a || !b || (!a->isTrigger && !b->isTrigger)) continue;
    bool touching = false;
    for (int p = 0; p < m->getNumContacts() && !touching; ++p) touching = m->getContactPoint(p).getDistance() <= 0;
    if (!touching) continue;
    uint64_t key = PairKey(*a, *b);
    if (!now.insert(key).second) continue;
    if (!contacts.count(key)) began.push_back({a->collider, b->collider});
  }
  contacts.swap(now);
  return began;
}

// --- Physics -------------------------------------------------------------------

Physics& Physics::Get() {
  static Physics physics;
  return physics;
}

Physics::Physics() : impl_(std::make_unique<Impl>()) { HookFrameLoop(); }

Physics::~Physics() {
  FrameLoop::Get().RemoveHook(hookId_);
  // Components that outlive the world (process exit) must not call back.
  for (auto& e : impl_->entries) {
    e->collider->entry_ = nullptr;
    e->transform->RemovePoseWatch(e.get());
  }
  for (Rigidbody* rb : impl_->bodies) {
    rb->registered_ = false;
    rb->entry_ = nullptr;
  }
}

void Physics::HookFrameLoop() {
  if (hookId_ && FrameLoop::Get().HasHook(hookId_)) return;
  hookId_ = FrameLoop::Get().AddHook(FrameLoop::Phase::PhysicsStep, [] { Get().Step(Time::FixedDeltaTime()); });
}

void Physics::AddCollider(Collider* collider) {
  HookFrameLoop();
  if (!collider->entry_) impl_->Add(collider);
}

void Physics::RemoveCollider(Collider* collider) { impl_->Remove(collider); }

void Physics::MeasuresChanged(Collider* collider) {
  if (PhysicsEntry* e = collider->entry_) {
    e->measuresSet = true;
    e->Queue();
  }
}

void Physics::AddBody(Rigidbody* body) {
  HookFrameLoop();
  if (!body->registered_) impl_->AddBody(body);
}

void Physics::RemoveBody(Rigidbody* body) {
  if (body->registered_) impl_->RemoveBody(body);
}

void Physics::Step(float dt) {
  Impl& w = *impl_;
  w.ApplyMoves();
  w.SyncQueued(Impl::SyncScope::PosesAndMeasures);
  w.ApplyVelocities();
  if (dt > 0) {
    // A step whose dynamic bodies are at rest, float free of gravity, cannot
    // turn and touch nothing solid moves nothing: collision detection alone
    // finds its contacts. Any other step is simulated.
    if (!w.MayRest()) {
      w.world.stepSimulation(dt, 0);
    } else {
      w.world.performDiscreteCollisionDetection();
      if (w.AnySolidContact())
        w.world.stepSimulation(dt, 0);
      else
        w.KeepKinematicState(dt);
    }
  }
  w.WriteBack();
  // Callbacks may switch objects off or on; each event checks again that
  // both colliders are still in the world when its turn comes.
  for (TriggerEvent& event : w.CollectTriggerContacts()) {
    Collider* a = event.a.Get();
    Collider* b = event.b.Get();
    if (!InWorld(a) || !InWorld(b)) continue;
    Collider* trigger = a->IsTrigger() ? a : b;
    Collider* other = trigger == a ? b : a;
    DeliverToOwners(*trigger, *other);
    DeliverToOwners(*other, *trigger);
  }
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask,
                      RaycastHit* hit, TriggerQuery triggers) {
  float length = glm::length(direction);
  if (!(length > 0) || !std::isfinite(length)) {
    Log::Warning("Physics.Raycast: the direction is zero");
    return false;
  }
  if (!(maxDistance > 0)) return false;
  Vec3 dir = direction / length;
  float distance = std::min(maxDistance, MAX_RAY_DISTANCE);
  Impl& w = *Get().impl_;
  w.SyncQueued(Impl::SyncScope::PosesOnly);
  btVector3 from = ToBt(origin), to = ToBt(origin + dir * distance);
  LayerRayCallback callback(from, to, layerMask, triggers == TriggerQuery::Collide);
  w.world.rayTest(from, to, callback);
  PhysicsEntry* entry = callback.hasHit() ? EntryOf(callback.m_collisionObject) : nullptr;
  if (!entry) return false;
  if (hit) {
    hit->point = FromBt(callback.m_hitPointWorld);
    hit->normal = FromBt(callback.m_hitNormalWorld.normalized());
    hit->distance = glm::length(hit->point - origin);
    hit->collider = entry->collider;
    hit->gameObject = entry->collider->GetGameObject();
  }
  return true;
}

void Physics::SetGravity(const Vec3& gravity) { impl_->world.setGravity(ToBt(gravity)); }
Vec3 Physics::Gravity() const { return FromBt(impl_->world.getGravity()); }

int Physics::ColliderCount() const { return static_cast<int>(impl_->entries.size()); }
int Physics::ContactCount() const { return static_cast<int>(impl_->contacts.size()); }

}  // namespace engine
