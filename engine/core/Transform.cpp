/*
 * Stores each placement relative to the parent and derives world values along the parent chain
 * when asked, caching matrix and rotation separately. Setters write local values and then call
 * MarkDirty, which takes a new stamp and marks the caches as stale; world setters first convert
 * their input through the parent. The hierarchy functions move the owning pointer of an object
 * between its parent and the roots of its scene, and SetParent reads the world placement before it
 * detaches the object.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

Transform::~Transform() = default;

namespace {
// Stamps are unique and increasing across all transforms, so the newest one along a parent chain moves whenever
// any link of the chain changes, reparenting included. Transforms live on the main thread only (as the subtree
// versions of objects do), so a plain counter: a locked increment on every change was 1-2 % of a crowd's frame.
uint64_t nextStamp = 0;
}  // namespace

void Transform::MarkDirty() {
  stamp_ = ++nextStamp;
  OnTransformChanged();
  MarkWorldDirty();
}

// A stale world value's descendants are stale already (each of matrix and rotation: cleaning one cleans its
// ancestors first), so the walk stops where both are: a moving root with many parts changing in the same frame
// costs one visit per part.
void Transform::MarkWorldDirty() {
  if (dirty_ && rotationDirty_) return;
  dirty_ = rotationDirty_ = true;
  for (Transform* c : childTransforms_) c->MarkWorldDirty();
}

uint64_t Transform::changeVersion() const {
  uint64_t v = stamp_;
  // A transform stamped 5 under a parent stamped 9 reports 9, so the parent's move shows without
  // touching the child's stamp.
  for (const Transform* p = parent_; p; p = p->parent_) v = std::max(v, p->stamp_);
  return v;
}

void Transform::UpdateWorld() const {
  if (!dirty_) return;
  Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
  // Asking the parent for its matrix refreshes stale ancestors first, so the recursion ends at the
  // root or at the first clean link.
  world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
  dirty_ = false;
}

const Matrix4x4& Transform::localToWorldMatrix() const {
  UpdateWorld();
  return world_;
}

void Transform::setLocalPosition(const Vector3& p) {
  localPosition_ = p;
  MarkDirty();
}
void Transform::setLocalRotation(const Quaternion& q) {
  // Normalized on every write, so that rounding does not build up in the length when rotations are
  // multiplied again and again.
  localRotation_ = q.normalized();
  MarkDirty();
}
void Transform::setLocalScale(const Vector3& s) {
  localScale_ = s;
  MarkDirty();
}
void Transform::SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q) {
  localPosition_ = p;
  localRotation_ = q.normalized();
  MarkDirty();
}

void Transform::SetLocalValuesUnmarked(const Vector3& p, const Quaternion& q, const Vector3& s) {
  localPosition_ = p;
  localRotation_ = q.normalized();
  localScale_ = s;
}

Vector3 Transform::position() const { return localToWorldMatrix().GetPosition(); }
Quaternion Transform::rotation() const {
  if (rotationDirty_) {
    // Made from rotations alone, so scale along the chain cannot skew it and the matrix need not
    // be built.
    worldRotation_ = parent_ ? (parent_->rotation() * localRotation_).normalized() : localRotation_;
    rotationDirty_ = false;
  }
  return worldRotation_;
}

Vector3 Transform::lossyScale() const {
  Vector3 s = localScale_;
  // Multiplies the scales axis by axis and leaves out the rotations between links: x scales of 2
  // under 3 give 6.
  for (Transform* p = parent_; p; p = p->parent_) s = Vector3::Scale(s, p->localScale_);
  return s;
}

void Transform::setPosition(const Vector3& p) {
  // The point goes through the inverse of the parent's matrix: under an unrotated parent at x = 10
  // with scale 2, world x = 14 becomes local x = 2.
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  MarkDirty();
}

void Transform::setRotation(const Quaternion& q) {
  // World rotation is parent times local, so the parent's inverse on the left leaves the local
  // part.
  localRotation_ = parent_ ? (Quaternion::Inverse(parent_->rotation()) * q).normalized() : q.normalized();
  MarkDirty();
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  // Writes both values before a single MarkDirty, so the subtree is walked once and not twice.
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  localRotation_ = parent_ ? (Quaternion::Inverse(parent_->rotation()) * q).normalized() : q.normalized();
  MarkDirty();
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
  return worldToLocalMatrix().MultiplyPoint3x4(p);
}

Vector3 Transform::InverseTransformVector(const Vector3& v) const { return worldToLocalMatrix().MultiplyVector(v); }

void Transform::Translate(const Vector3& v, Space space) {
  // Self turns v by the rotation only, so the object's scale does not change the distance moved.
  setPosition(position() + (space == Space::Self ? TransformDirection(v) : v));
}

void Transform::Rotate(const Vector3& euler, Space space) {
  Quaternion q = Quaternion::Euler(euler);
  // The order of the product picks the axes: q on the right turns about the object's own axes, q
  // on the left about the world's.
  if (space == Space::Self)
    setLocalRotation(localRotation_ * q);
  else
    setRotation(q * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
  Quaternion q = Quaternion::AngleAxis(degrees, axis);
  // Turns the offset from the point, then the object by the same q: 180 degrees about the up axis
  // through the origin takes (1, 0, 0) to (-1, 0, 0), facing the other way.
  Vector3 p = point + q * (position() - point);
  SetPositionAndRotation(p, q * rotation());
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& up) {
  Vector3 d = worldPoint - position();
  // Nearer than 1e-6 units there is no usable direction, so the rotation stays as it is.
  if (d.sqrMagnitude() < 1e-12f) return;
  setRotation(Quaternion::LookRotation(d, up));
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent_) t = t->parent_;
  return const_cast<Transform*>(t);
}

int Transform::childCount() const { return gameObject() ? static_cast<int>(gameObject()->children_.size()) : 0; }

Transform* Transform::GetChild(int i) const {
  auto& ch = gameObject()->children_;
  return (i >= 0 && i < static_cast<int>(ch.size())) ? ch[static_cast<size_t>(i)]->transform() : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* t = this;
  // Each round uses up one name: "A/B" looks for A here, then for B below it. The first child with
  // a matching name is taken, with no return to a later one of the same name. An empty path gives
  // this transform itself.
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (auto& c : t->gameObject()->children_)
      if (c->name() == part) {
        next = c->transform();
        break;
      }
    if (!next) return nullptr;
    t = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  GameObject* go = gameObject();
  if (parent_) {
    auto& ch = parent_->gameObject()->children_;
    for (size_t i = 0; i < ch.size(); ++i)
      if (ch[i].get() == go) return static_cast<int>(i);
    return -1;
  }
  // A root's place comes from the scene's list, and an object with neither parent nor scene counts
  // as 0.
  return go->scene() ? go->scene()->IndexOfRoot(go) : 0;
}

void Transform::SetSiblingIndex(int index) {
  GameObject* go = gameObject();
  if (parent_) {
    GameObject* p = parent_->gameObject();
    auto owned = p->DetachChild(go);
    p->AttachChild(std::move(owned), index);
  } else if (Scene* s = go->scene()) {
    auto owned = s->RemoveRoot(go);
    // The index counts places after the removal: moving A to 1 in A, B, C gives B, A, C.
    s->AddRoot(std::move(owned), index);
  }
}

// For a root, AddRoot turns an index beyond the list into the last place.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  GameObject* go = gameObject();
  if (parent && parent->IsChildOf(this)) return;  // would make a cycle
  // Must be read while the old parent is still linked, since these values come from that chain.
  Vector3 wp = position();
  Quaternion wr = rotation();
  Vector3 ws = lossyScale();

  // Holds the object between its old and new owner, so that detaching does not destroy it.
  std::unique_ptr<GameObject> owned;
  Scene* scene = go->scene();
  if (parent_)
    owned = parent_->gameObject()->DetachChild(go);
  else if (scene)
    owned = scene->RemoveRoot(go);
  else
    owned.reset(go);

  if (parent) {
    parent->gameObject()->AttachChild(std::move(owned));
  } else {
    parent_ = nullptr;
    Scene* target = scene;
    if (!target) target = nullptr;
    go->SetSceneRecursive(target);
    if (target) target->AddRoot(std::move(owned));
    else owned.release();  // no scene: the caller keeps it alive (runtime shutdown)
  }
  if (worldPositionStays) {
    if (parent_) {
      localPosition_ = parent_->InverseTransformPoint(wp);
      localRotation_ = (Quaternion::Inverse(parent_->rotation()) * wr).normalized();
      Vector3 ps = parent_->lossyScale();
      // World scale 6 under a parent scale of 2 gives local 3. On an axis where the parent's scale
      // is practically 0, the world scale is kept and not divided.
      auto div = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : a; };
      localScale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
    } else {
      localPosition_ = wp;
      localRotation_ = wr;
      localScale_ = ws;
    }
  }
  // Needed even when the world placement stays, because the parent chain has changed and
  // changeVersion() must show it.
  MarkDirty();
  // Activation follows the new parent; with no parent, nothing above can hold the object inactive.
  go->UpdateActivation(parent_ ? parent_->gameObject()->activeInHierarchy() : true);
}

void Transform::DetachChildren() {
  while (childCount() > 0) GetChild(0)->SetParent(nullptr);
}

}  // namespace engine
