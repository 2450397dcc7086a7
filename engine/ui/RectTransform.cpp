/*
 * Derives a rectangle from its parent's rectangle, the anchors and the size delta, and keeps the
 * Transform's local position in step with the anchored position. Sizes are computed on demand up
 * the parent chain, while positions are stored and reconciled by Sync. Changes to anchors, pivot
 * or size go through SyncTree, because the children are laid out against this rectangle.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/content/Fields.h"

namespace engine {

ENGINE_DEFINE_COMPONENT(RectTransform) {
  f.Field("anchorMin", &RectTransform::anchorMin_)
      .Field("anchorMax", &RectTransform::anchorMax_)
      .Field("pivot", &RectTransform::pivot_)
      .Field("anchoredPosition", &RectTransform::anchoredPosition_)
      .Field("sizeDelta", &RectTransform::sizeDelta_);
}

Rect RectTransform::parentRect() const {
  if (auto* p = dynamic_cast<const RectTransform*>(parent())) return p->rect();
  return Rect();
}

Rect RectTransform::rect() const {
  Rect pr = parentRect();
  // With a parent 800 wide, anchors at 0.25 and 0.75 and a size delta of 20, the width is 420; a
  // pivot of 0.5 then puts the left edge at -210.
  Vector2 size = Vector2::Scale(pr.size(), anchorMax_ - anchorMin_) + sizeDelta_;
  return Rect(-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y);
}

Vector2 RectTransform::AnchorReference(const Rect& p) const {
  // The reference lies between the anchors at the pivot's fraction. When both anchors are equal
  // the pivot drops out.
  Vector2 a = anchorMin_ + Vector2::Scale(anchorMax_ - anchorMin_, pivot_);
  return p.min() + Vector2::Scale(p.size(), a);
}

void RectTransform::Sync() {
  // Setting the local position below can come back through OnTransformChanged; the flag stops that
  // recursion.
  if (syncing_) return;
  syncing_ = true;
  // With the reference at 20 and an anchored position of 10, the local position is 30. If the
  // transform is then moved to 50, the next Sync makes the anchored position 30. If both were
  // changed, the anchored position wins.
  Vector2 ref = AnchorReference(parentRect());
  Vector3 lp = localPosition();
  Vector2 local{lp.x, lp.y};
  // Moved through the Transform API while the anchored position stayed: the move wins.
  if (applied_ && !(local == appliedLocal_) && anchoredPosition_ == appliedAnchored_) anchoredPosition_ = local - ref;
  Vector2 want = ref + anchoredPosition_;
  if (!(want == local)) setLocalPosition({want.x, want.y, lp.z});
  appliedLocal_ = Vector2(localPosition().x, localPosition().y);
  appliedAnchored_ = anchoredPosition_;
  applied_ = true;
  syncing_ = false;
}

void RectTransform::SyncTree() {
  Sync();
  if (GameObject* go = gameObject())
    for (auto& ch : go->children())
      if (auto* rt = dynamic_cast<RectTransform*>(ch->transform())) rt->SyncTree();
}

void RectTransform::OnTransformChanged() {
  if (!syncing_) Sync();
}

void RectTransform::ForceUpdateRectTransforms() { SyncTree(); }

Vector2 RectTransform::anchoredPosition() const {
  SyncConst();
  return anchoredPosition_;
}

void RectTransform::setAnchoredPosition(Vector2 v) {
  anchoredPosition_ = v;
  // Moving does not change this rectangle's size or its local bounds, so the children need no new
  // layout.
  Sync();
}

void RectTransform::setAnchorMin(Vector2 v) {
  // A pending move through the Transform must be converted with the old anchors, since the
  // reference point shifts once they change. The setters below sync first for the same reason.
  SyncConst();
  anchorMin_ = v;
  SyncTree();
}

void RectTransform::setAnchorMax(Vector2 v) {
  SyncConst();
  anchorMax_ = v;
  SyncTree();
}

void RectTransform::setPivot(Vector2 v) {
  SyncConst();
  pivot_ = v;
  SyncTree();
}

void RectTransform::setSizeDelta(Vector2 v) {
  SyncConst();
  sizeDelta_ = v;
  SyncTree();
}

Vector2 RectTransform::offsetMin() const {
  return anchoredPosition() - Vector2::Scale(sizeDelta_, pivot_);
}

Vector2 RectTransform::offsetMax() const {
  return anchoredPosition() + Vector2::Scale(sizeDelta_, Vector2::one() - pivot_);
}

void RectTransform::setOffsetMin(Vector2 v) {
  Vector2 d = v - offsetMin();
  // Moves the lower-left corner and leaves the upper-right one in place. Raising the offset by 10
  // at pivot 0.5 shrinks the size by 10 and shifts the position by 5, so offsetMax is unchanged.
  sizeDelta_ -= d;
  anchoredPosition_ += Vector2::Scale(d, Vector2::one() - pivot_);
  SyncTree();
}

void RectTransform::setOffsetMax(Vector2 v) {
  Vector2 d = v - offsetMax();
  sizeDelta_ += d;
  anchoredPosition_ += Vector2::Scale(d, pivot_);
  SyncTree();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  SyncConst();
  Vector2 parentSize = parentRect().size();
  if (axis == Axis::Horizontal)
    sizeDelta_.x = size - parentSize.x * (anchorMax_.x - anchorMin_.x);
  else
    sizeDelta_.y = size - parentSize.y * (anchorMax_.y - anchorMin_.y);
  SyncTree();
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
  Rect r = rect();
  return {Vector3(r.xMin(), r.yMin(), 0), Vector3(r.xMin(), r.yMax(), 0), Vector3(r.xMax(), r.yMax(), 0),
          Vector3(r.xMax(), r.yMin(), 0)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  SyncConst();
  auto c = GetLocalCorners();
  for (auto& p : c) p = TransformPoint(p);
  return c;
}

Rect RectTransform::worldRect() const {
  auto c = GetWorldCorners();
  Vector2 lo{c[0].x, c[0].y}, hi = lo;
  for (auto& p : c) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return Rect::MinMax(lo, hi);
}

}  // namespace engine
