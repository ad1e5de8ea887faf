// Position, rotation and scale of a scene object, and its place in the
// hierarchy. A Transform is part of its GameObject and owns the children.
#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}
  ~Transform();

  GameObject* GetGameObject() const { return owner_; }

  // Hierarchy.
  Transform* Parent() const { return parent_; }
  // Moves this object under parent (null: a scene root). With worldPositionStays
  // the world pose is kept, otherwise the local pose.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int ChildCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  // Slash-separated path ("Panel/OkButton"); each step looks only at the direct
  // children, inactive ones included, and takes the first with that name.
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const Transform* ancestor) const;  // true for itself too
  Transform* Root();

  // Local pose.
  const Vec3& LocalPosition() const { return localPosition_; }
  void SetLocalPosition(const Vec3& p);
  const Quat& LocalRotation() const { return localRotation_; }
  void SetLocalRotation(const Quat& q);
  Vec3 LocalEulerAngles() const;
  void SetLocalEulerAngles(const Vec3& degrees);
  const Vec3& LocalScale() const { return localScale_; }
  void SetLocalScale(const Vec3& s);

  // World pose.
  Vec3 Position() const;
  void SetPosition(const Vec3& p);
  Quat Rotation() const;
  void SetRotation(const Quat& q);
  Vec3 EulerAngles() const;
  void SetEulerAngles(const Vec3& degrees);
  Vec3 LossyScale() const;

  Vec3 Forward() const { return Rotation() * math::kForward; }
  Vec3 Right() const { return Rotation() * math::kRight; }
  Vec3 Up() const { return Rotation() * math::kUp; }

  const Mat4& LocalToWorld() const;
  Mat4 WorldToLocal() const { return glm::inverse(LocalToWorld()); }
  Vec3 TransformPoint(const Vec3& p) const;
  Vec3 InverseTransformPoint(const Vec3& p) const;
  Vec3 TransformDirection(const Vec3& d) const { return Rotation() * d; }

  void Translate(const Vec3& delta) { SetPosition(Position() + delta); }  // world space
  void Rotate(const Vec3& degrees);  // local axes, like an additive turn
  void LookAt(const Vec3& worldTarget, const Vec3& up = math::kUp);

  // Changes whenever this transform or an ancestor moves or the transform is
  // re-parented (a new value each time its world pose is worked out again,
  // never one another pose had); renderers and physics compare it to skip
  // unchanged objects.
  uint64_t Version() const;

  // Told when the world pose stops being current (this transform or an
  // ancestor moved, or it was re-parented), once until the pose is worked out
  // again (Version, Position and the like). A transform may have several; a
  // watch is removed before it goes.
  class PoseWatch {
   public:
    virtual void PoseInvalidated() = 0;

   protected:
    ~PoseWatch() = default;

   private:
    friend class Transform;
    PoseWatch* nextWatch_ = nullptr;
  };
  void AddPoseWatch(PoseWatch* watch);
  void RemovePoseWatch(PoseWatch* watch);

  // Told of every write of the local position (an element whose layout
  // follows its position); one per transform, null for none.
  using MoveListener = void (*)(Transform&);
  void SetMoveListener(MoveListener listener) { moveListener_ = listener; }

 private:
  friend class GameObject;
  friend class World;
  void MarkDirty();
  void Invalidate();
  // Takes the object out of its parent's children (or the world's roots) and hands it over.
  std::unique_ptr<GameObject> Detach();

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  Vec3 localPosition_{0, 0, 0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1, 1, 1};
  // The world pose, recomputed together when the first is asked for after a move.
  void Refresh() const;
  mutable Mat4 world_{1.0f};
  mutable Quat worldRotation_{1, 0, 0, 0};
  mutable Vec3 lossyScale_{1, 1, 1};
  mutable bool dirty_ = true;
  mutable uint64_t version_ = 0;
  MoveListener moveListener_ = nullptr;
  PoseWatch* poseWatches_ = nullptr;
};

}  // namespace engine
