// A Transform laid out inside its parent's rectangle: anchors, pivot, anchored position and size delta.
// The local position follows from these (and moving the transform directly updates the anchored position),
// so UI trees lay out the same on any screen size. Works without a renderer.
// In content the anchored fields place the element; a "position" only contributes its z.
#pragma once
#include <array>

#include "engine/content/ComponentMacros.h"
#include "engine/core/Transform.h"
#include "engine/math/Rect.h"

namespace engine {

class RectTransform : public Transform {
  ENGINE_COMPONENT(RectTransform, engine::Transform)
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };

  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  Vector2 pivot() const { return pivot_; }
  Vector2 sizeDelta() const { return sizeDelta_; }
  // The pivot's offset from the anchors' reference point, in the parent's units.
  Vector2 anchoredPosition() const;
  void setAnchorMin(Vector2 v);
  void setAnchorMax(Vector2 v);
  void setPivot(Vector2 v);
  void setSizeDelta(Vector2 v);
  void setAnchoredPosition(Vector2 v);
  // Edges relative to the anchors: offsetMin = lower-left corner minus the lower-left anchor point.
  Vector2 offsetMin() const;
  Vector2 offsetMax() const;
  void setOffsetMin(Vector2 v);
  void setOffsetMax(Vector2 v);
  // Sets the size along one axis keeping the anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  // The rectangle in local space (the pivot is at the origin).
  Rect rect() const;
  // Corners in world space: bottom-left, top-left, top-right, bottom-right.
  std::array<Vector3, 4> GetWorldCorners() const;
  std::array<Vector3, 4> GetLocalCorners() const;
  // The world-space rectangle spanned by the corners (exact for unrotated UI).
  Rect worldRect() const;

  // The parent's rectangle (zero size when the parent is not a RectTransform).
  Rect parentRect() const;
  // Re-applies the layout of this transform and every RectTransform below it.
  void ForceUpdateRectTransforms();

 protected:
  void OnTransformChanged() override;

 private:
  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_;
  Vector2 sizeDelta_{100.f, 100.f};

  // What the last layout produced: tells a move through the Transform API from a changed anchored position.
  mutable Vector2 appliedLocal_;
  mutable Vector2 appliedAnchored_;
  mutable bool applied_ = false;
  bool syncing_ = false;

  Vector2 AnchorReference(const Rect& parent) const;
  void Sync();
  void SyncTree();
  void SyncConst() const { const_cast<RectTransform*>(this)->Sync(); }
};

}  // namespace engine
