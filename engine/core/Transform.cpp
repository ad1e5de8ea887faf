/*
 * Stores a node's pose relative to its parent and works out the world matrix, rotation and scale
 * from it only when one is read. Local setters mark the node and its subtree dirty; a world reader
 * then calls Refresh, which pulls the parents up to date first. World setters convert into the
 * parent's space and go through the local ones. Ownership follows the hierarchy: a child's
 * GameObject is held by its parent's list, a root by the World, and re-parenting moves it between
 * those lists.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

// Defined here because children_ deletes GameObjects, a type the header only forward-declares.
Transform::~Transform() = default;

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return children_[index]->GetTransform();
}

// An empty path gives this transform itself. There is no backtracking: if the first "Panel" has no
// "OkButton", the result is null even when a second "Panel" has one.
Transform* Transform::Find(std::string_view path) const {
  const Transform* node = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view step = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    const Transform* next = nullptr;
    for (auto& child : node->children_) {
      if (child->Name() == step && !child->IsDestroying()) {
        next = child->GetTransform();
        break;
      }
    }
    if (!next) return nullptr;
    node = next;
  }
  return const_cast<Transform*>(node);
}

int Transform::GetSiblingIndex() const {
  const auto& siblings = parent_ ? parent_->children_ : World::Get().Roots();
  for (size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == owner_) return static_cast<int>(i);
  return 0;
}

// The index is the place after the move, since the object is taken out first: in A B C D, moving A
// to 2 leaves B C D, then gives B C A D.
void Transform::SetSiblingIndex(int index) {
  auto& siblings = parent_ ? parent_->children_ : World::Get().roots_;
  int from = GetSiblingIndex();
  index = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
  if (from == index) return;
  auto moving = std::move(siblings[from]);
  siblings.erase(siblings.begin() + from);
  siblings.insert(siblings.begin() + index, std::move(moving));
}

// SetSiblingIndex clamps to the last place.
void Transform::SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }

bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

Transform* Transform::Root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  // Keeps the sibling place too; any real move appends at the end.
  if (parent == parent_) return;
  if (parent && parent->IsChildOf(this)) return;  // would make a cycle
  // Read before the parent changes, as these getters answer through parent_. Reading also leaves
  // the node clean, so the later invalidation gets past its early return.
  Vec3 pos = Position();
  Quat rot = Rotation();
  Vec3 scale = LossyScale();
  World::Get().NoteSceneChange(owner_);  // the tree it leaves

  // Detach searches the list parent_ points to, so it must run before parent_ is overwritten.
  std::unique_ptr<GameObject> self = Detach();
  parent_ = parent;
  if (parent)
    parent->children_.push_back(std::move(self));
  else
    World::Get().AddRoot(std::move(self));

  if (worldPositionStays) {
    SetPosition(pos);
    SetRotation(rot);
    Vec3 parentScale = parent ? parent->LossyScale() : Vec3(1);
    // World scale 2 under a parent scale of 4 becomes 0.5 locally; an axis where the parent is
    // zero keeps the world value instead of dividing by it.
    localScale_ = Vec3(parentScale.x != 0 ? scale.x / parentScale.x : scale.x,
                       parentScale.y != 0 ? scale.y / parentScale.y : scale.y,
                       parentScale.z != 0 ? scale.z / parentScale.z : scale.z);
  }
  // Still needed after the setters: they skip identical values, and the scale was written
  // directly.
  MarkDirty();
  World::Get().NoteSceneChange(owner_);  // the tree it joins
  owner_->UpdateActiveInHierarchy(parent ? parent->owner_->ActiveInHierarchy() : true);
}

// Leaves parent_ as it was; SetParent overwrites it, and World::DestroyNow frees the returned
// object.
std::unique_ptr<GameObject> Transform::Detach() {
  if (!parent_) return World::Get().TakeRoot(owner_);
  auto& siblings = parent_->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& c) { return c.get() == owner_; });
  if (it == siblings.end()) return nullptr;
  std::unique_ptr<GameObject> self = std::move(*it);
  siblings.erase(it);
  return self;
}

void Transform::MarkDirty() { Invalidate(); }

void Transform::Invalidate() {
  // Descendants of a dirty node are dirty already.
  if (dirty_) return;
  // Set before the watches run, so one that reads the pose gets it recomputed, not the stale
  // matrix.
  dirty_ = true;
  for (PoseWatch* w = poseWatches_; w; w = w->nextWatch_) w->PoseInvalidated();
  for (auto& child : children_) child->GetTransform()->Invalidate();
}

// The link lives in the watch itself, so a watch can be on one transform only, and only once. The
// newest is told first.
void Transform::AddPoseWatch(PoseWatch* watch) {
  watch->nextWatch_ = poseWatches_;
  poseWatches_ = watch;
}

void Transform::RemovePoseWatch(PoseWatch* watch) {
  for (PoseWatch** at = &poseWatches_; *at; at = &(*at)->nextWatch_)
    if (*at == watch) {
      *at = watch->nextWatch_;
      watch->nextWatch_ = nullptr;
      return;
    }
}

uint64_t Transform::Version() const {
  if (dirty_) Refresh();
  return version_;
}

// A write of the very value held (bit for bit) changes nothing: the pose
// stays clean, its version and its watchers are left alone (a body written
// back where its step left it, a canvas placed where it is).
namespace {
// Unlike ==, this tells 0.0 from -0.0 and treats a NaN with the same bits as unchanged.
template <class T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

void Transform::SetLocalPosition(const Vec3& p) {
  if (SameBits(localPosition_, p)) return;
  localPosition_ = p;
  MarkDirty();
  // Skipped when the value was identical. During SetParent this runs before rotation and scale are
  // adjusted.
  if (moveListener_) moveListener_(*this);
}
void Transform::SetLocalRotation(const Quat& q) {
  // Normalized before the comparison, so a scaled copy of the held rotation can count as no
  // change.
  const Quat normalized = glm::normalize(q);
  if (SameBits(localRotation_, normalized)) return;
  localRotation_ = normalized;
  MarkDirty();
}
Vec3 Transform::LocalEulerAngles() const { return math::ToEuler(localRotation_); }
void Transform::SetLocalEulerAngles(const Vec3& d) { SetLocalRotation(math::Euler(d)); }
void Transform::SetLocalScale(const Vec3& s) {
  if (SameBits(localScale_, s)) return;
  localScale_ = s;
  MarkDirty();
}

// A parent is refreshed before its child, which keeps "descendants of a dirty
// node are dirty" true for Invalidate.
void Transform::Refresh() const {
  // Scale applies first, then rotation, then translation: with scale 2 and position (5,0,0), the
  // point (1,0,0) lands at (7,0,0).
  Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
               glm::scale(Mat4(1.0f), localScale_);
  world_ = parent_ ? parent_->LocalToWorld() * local : local;
  worldRotation_ = parent_ ? parent_->Rotation() * localRotation_ : localRotation_;
  // A plain per-axis product that ignores rotation, so under a turned, unevenly scaled parent it
  // only approximates the matrix.
  lossyScale_ = parent_ ? parent_->LossyScale() * localScale_ : localScale_;
  dirty_ = false;
  static uint64_t poses = 0;  // every world pose worked out, so a version is never reused
  version_ = ++poses;
}

const Mat4& Transform::LocalToWorld() const {
  if (dirty_) Refresh();
  return world_;
}

Vec3 Transform::Position() const { return Vec3(LocalToWorld()[3]); }

void Transform::SetPosition(const Vec3& p) {
  // Under an unrotated, unscaled parent at (10,0,0), world (12,0,0) becomes local (2,0,0). The
  // parent's matrix must be invertible, so no zero scale axis.
  SetLocalPosition(parent_ ? Vec3(glm::inverse(parent_->LocalToWorld()) * Vec4(p, 1.0f)) : p);
}

Quat Transform::Rotation() const {
  if (dirty_) Refresh();
  return worldRotation_;
}

void Transform::SetRotation(const Quat& q) {
  // World rotation is parent * local, hence the inverse on the left.
  SetLocalRotation(parent_ ? glm::inverse(parent_->Rotation()) * q : q);
}

Vec3 Transform::EulerAngles() const { return math::ToEuler(Rotation()); }
void Transform::SetEulerAngles(const Vec3& d) { SetRotation(math::Euler(d)); }

Vec3 Transform::LossyScale() const {
  if (dirty_) Refresh();
  return lossyScale_;
}

Vec3 Transform::TransformPoint(const Vec3& p) const { return Vec3(LocalToWorld() * Vec4(p, 1.0f)); }
Vec3 Transform::InverseTransformPoint(const Vec3& p) const { return Vec3(WorldToLocal() * Vec4(p, 1.0f)); }

void Transform::Rotate(const Vec3& degrees) { SetLocalRotation(localRotation_ * math::Euler(degrees)); }

void Transform::LookAt(const Vec3& target, const Vec3& up) {
  Vec3 d = target - Position();
  // Too close to give a direction: the current rotation stays, where LookRotation would return the
  // identity.
  if (glm::length(d) < 1e-6f) return;
  SetRotation(math::LookRotation(d, up));
}

}  // namespace engine
