// Position, rotation and scale in a parent/child hierarchy; world values are cached and derived on demand.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"

namespace engine {

enum class Space { World, Self };

class Transform : public Component {
 public:
  Transform() = default;
  ~Transform() override;

  // Local values (relative to the parent).
  Vector3 localPosition() const { return localPosition_; }
  Quaternion localRotation() const { return localRotation_; }
  Vector3 localScale() const { return localScale_; }
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void setLocalPosition(const Vector3& p);
  void setLocalRotation(const Quaternion& q);
  void setLocalScale(const Vector3& s);
  void setLocalEulerAngles(const Vector3& e) { setLocalRotation(Quaternion::Euler(e)); }
  void SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q);
  // Batched writers (the animator's pose): local values set without marking anything; the writer then calls
  // MarkChanged() once on the topmost transform it wrote, whose stamp and dirty flag cover the subtree.
  void SetLocalValuesUnmarked(const Vector3& p, const Quaternion& q, const Vector3& s);
  void MarkChanged() { MarkDirty(); }

  // World values.
  Vector3 position() const;
  Quaternion rotation() const;
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  Vector3 lossyScale() const;
  void setPosition(const Vector3& p);
  void setRotation(const Quaternion& q);
  void setEulerAngles(const Vector3& e) { setRotation(Quaternion::Euler(e)); }
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  void setForward(const Vector3& f) { setRotation(Quaternion::LookRotation(f)); }

  const Matrix4x4& localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

  Vector3 TransformPoint(const Vector3& p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
  Vector3 InverseTransformPoint(const Vector3& p) const;
  Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(rotation()) * d; }
  Vector3 TransformVector(const Vector3& v) const { return localToWorldMatrix().MultiplyVector(v); }
  Vector3 InverseTransformVector(const Vector3& v) const;

  void Translate(const Vector3& v, Space space = Space::Self);
  void Rotate(const Vector3& euler, Space space = Space::Self);
  void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
  void LookAt(const Vector3& worldPoint, const Vector3& up = Vector3::up());
  void LookAt(const Transform* target, const Vector3& up = Vector3::up()) { LookAt(target->position(), up); }

  // Hierarchy.
  Transform* parent() const { return parent_; }
  Transform* root() const;
  // Moves this object under `parent` (null: to the scene root); keeps the world placement when asked.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const;
  [[nodiscard]] Transform* GetChild(int index) const;
  // Child path "A/B/C" below this transform; null when missing.
  [[nodiscard]] Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform* other) const;  // true for itself too
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  void DetachChildren();

  // Grows on every change of this transform or an ancestor (physics and renderers sync on it): the newest
  // change stamp along the parent chain, so a change never has to visit the subtree.
  uint64_t changeVersion() const;

 protected:
  void MarkDirty();
  virtual void OnTransformChanged() {}

 private:
  friend class GameObject;
  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::one();
  Transform* parent_ = nullptr;
  mutable Matrix4x4 world_;
  mutable Quaternion worldRotation_;
  mutable bool dirty_ = true;          // world_ is stale
  mutable bool rotationDirty_ = true;  // worldRotation_ is stale: made only when asked (a drawn part needs its matrix only)
  uint64_t stamp_ = 0;  // when this transform itself last changed (a counter shared by all transforms)
  // The children's transforms in no particular order, kept by GameObject beside its children: the dirty walk
  // goes from transform to transform without visiting the objects.
  std::vector<Transform*> childTransforms_;
  void UpdateWorld() const;
  void MarkWorldDirty();
};

}  // namespace engine
