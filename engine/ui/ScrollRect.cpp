/*
 * Scrolls a content rectangle inside a view by changing its anchored position. The drag handlers
 * place the content from the point where the drag began, and LateUpdate takes over after release
 * with spring-back and inertia, then reports movement. Both use CalculateOffset, which measures
 * content and view in the view's local space and returns the correction that brings the content
 * back within its limits. velocity_ links the two phases: it is measured during a drag and used up
 * afterwards.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Fields.h"
#include "engine/core/Time.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

ENGINE_ENUM_NAMES(engine::ScrollRect::MovementType, {"Unrestricted", 0}, {"Elastic", 1}, {"Clamped", 2})

namespace engine {

ENGINE_DEFINE_COMPONENT(ScrollRect) {
  f.Field("content", &ScrollRect::content)
      .Field("viewport", &ScrollRect::viewport)
      .Field("horizontal", &ScrollRect::horizontal)
      .Field("vertical", &ScrollRect::vertical)
      .Field("movementType", &ScrollRect::movementType)
      .Field("elasticity", &ScrollRect::elasticity)
      .Field("inertia", &ScrollRect::inertia)
      .Field("decelerationRate", &ScrollRect::decelerationRate)
      .Field("onValueChanged", &ScrollRect::onValueChanged);
}

namespace {
float Axis(Vector2 v, int a) { return a == 0 ? v.x : v.y; }
void SetAxis(Vector2& v, int a, float x) { (a == 0 ? v.x : v.y) = x; }
// Turns an overshoot into the smaller distance shown, which approaches the view size but does not
// reach it. An overshoot of 100 in a view of 100 gives (1 - 1/1.55) * 100, about 35.5.
float RubberDelta(float over, float viewSize) {
  if (viewSize <= 0.f) return 0.f;
  return (1.f - 1.f / (std::fabs(over) * 0.55f / viewSize + 1.f)) * viewSize * Mathf::Sign(over);
}
}  // namespace

RectTransform* ScrollRect::view() const {
  if (RectTransform* v = viewport.get()) return v;
  return dynamic_cast<RectTransform*>(transform());
}

ScrollRect::Bounds2 ScrollRect::ViewBounds() const {
  RectTransform* v = view();
  if (!v) return {};
  Rect r = v->rect();
  return {r.min(), r.max()};
}

ScrollRect::Bounds2 ScrollRect::ContentBounds() const {
  RectTransform* c = content.get();
  RectTransform* v = view();
  if (!c || !v) return {};
  // Going through world corners brings the content's own scale and rotation into the bounds.
  auto corners = c->GetWorldCorners();
  Bounds2 b;
  for (size_t i = 0; i < 4; ++i) {
    Vector3 p = v->InverseTransformPoint(corners[i]);
    Vector2 q{p.x, p.y};
    b.min = i == 0 ? q : Vector2(std::min(b.min.x, q.x), std::min(b.min.y, q.y));
    b.max = i == 0 ? q : Vector2(std::max(b.max.x, q.x), std::max(b.max.y, q.y));
  }
  // Content smaller than the view counts as view-sized around its pivot.
  Bounds2 vb = ViewBounds();
  for (int a = 0; a < 2; ++a) {
    // For a view 300 high and content 100 high with pivot 1, the excess of 200 goes entirely
    // below, so the content's top stays the edge that is aligned.
    float excess = Axis(vb.size(), a) - Axis(b.size(), a);
    if (excess <= 0.f) continue;
    float pivot = Axis(c->pivot(), a);
    SetAxis(b.min, a, Axis(b.min, a) - excess * pivot);
    SetAxis(b.max, a, Axis(b.max, a) + excess * (1.f - pivot));
  }
  return b;
}

// Returns the shift still needed after the content has moved by delta; it is zero on an axis that
// is switched off. With a view from 0 to 300 and content from -200 to 300, a vertical delta of -50
// puts the top at 250 and gives an offset of 50.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset;
  if (movementType == MovementType::Unrestricted || !content) return offset;
  Bounds2 vb = ViewBounds(), cb = ContentBounds();
  for (int a = 0; a < 2; ++a) {
    if (!(a == 0 ? horizontal : vertical)) continue;
    float lo = Axis(cb.min, a) + Axis(delta, a), hi = Axis(cb.max, a) + Axis(delta, a);
    // Horizontal content keeps its left edge in view first, vertical content its top edge.
    if (a == 0) {
      if (lo > Axis(vb.min, a)) SetAxis(offset, a, Axis(vb.min, a) - lo);
      else if (hi < Axis(vb.max, a)) SetAxis(offset, a, Axis(vb.max, a) - hi);
    } else {
      if (hi < Axis(vb.max, a)) SetAxis(offset, a, Axis(vb.max, a) - hi);
      else if (lo > Axis(vb.min, a)) SetAxis(offset, a, Axis(vb.min, a) - lo);
    }
  }
  return offset;
}

void ScrollRect::SetContentPosition(Vector2 p) {
  RectTransform* c = content.get();
  if (!c) return;
  Vector2 cur = c->anchoredPosition();
  // An axis that is switched off keeps its current position, whatever the caller computed.
  if (!horizontal) p.x = cur.x;
  if (!vertical) p.y = cur.y;
  if (!(p == cur)) c->setAnchoredPosition(p);
}

// 0 means the left or bottom end is in view, 1 the right or top end. Content from -200 to 300 in a
// view from 0 to 300 hides 200, and 200 / 200 gives 1, the top.
float ScrollRect::Normalized(int a) const {
  if (!content) return 0.f;
  Bounds2 vb = ViewBounds(), cb = ContentBounds();
  float hidden = Axis(cb.size(), a) - Axis(vb.size(), a);
  // Nothing is hidden, so there is no range to divide by; the answer is one end or the other.
  if (hidden <= 1e-4f) return Axis(vb.min, a) > Axis(cb.min, a) + 1e-4f ? 1.f : 0.f;
  return (Axis(vb.min, a) - Axis(cb.min, a)) / hidden;
}

float ScrollRect::horizontalNormalizedPosition() const { return Normalized(0); }
float ScrollRect::verticalNormalizedPosition() const { return Normalized(1); }

void ScrollRect::SetNormalized(int a, float v) {
  RectTransform* c = content.get();
  if (!c) return;
  Bounds2 vb = ViewBounds(), cb = ContentBounds();
  float hidden = Axis(cb.size(), a) - Axis(vb.size(), a);
  // The inverse of Normalized. With 200 hidden and the view starting at 0, a value of 0.5 wants
  // the content to start at -100. The value is not clamped.
  float wantMin = Axis(vb.min, a) - v * hidden;
  float offset = wantMin - Axis(cb.min, a);
  if (std::fabs(offset) < 1e-4f) return;
  Vector2 p = c->anchoredPosition();
  SetAxis(p, a, Axis(p, a) + offset);
  c->setAnchoredPosition(p);
  // Stops a glide on this axis from carrying the content away from the place just set.
  SetAxis(velocity_, a, 0.f);
}

void ScrollRect::setNormalizedPosition(Vector2 v) {
  SetNormalized(0, v.x);
  SetNormalized(1, v.y);
}

// Pressing stops a gliding list at once, before the drag threshold is passed.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = Vector2(); }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (!content || !isActiveAndEnabled()) return;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(view(), e.position, nullptr, pointerStart_)) return;
  // OnDrag works from these two starting points, not from a sum of frame deltas, so the content
  // stays under the finger and returns exactly when the pointer does.
  contentStart_ = content->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!dragging_ || !content) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(view(), e.position, nullptr, local)) return;
  Vector2 pos = contentStart_ + (local - pointerStart_);
  Vector2 offset = CalculateOffset(pos - content->anchoredPosition());
  // This first puts the content at its limit. Elastic movement then gives part of the overshoot
  // back: 100 too far in a view of 100 ends about 35.5 past the edge.
  pos += offset;
  if (movementType == MovementType::Elastic) {
    Bounds2 vb = ViewBounds();
    for (int a = 0; a < 2; ++a)
      if (Axis(offset, a) != 0.f) SetAxis(pos, a, Axis(pos, a) - RubberDelta(Axis(offset, a), Axis(vb.size(), a)));
  }
  SetContentPosition(pos);
}

// velocity_ is kept so that LateUpdate can continue the movement.
void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::LateUpdate() {
  RectTransform* c = content.get();
  if (!c) return;
  float dt = Time::unscaledDeltaTime();
  // A zero delta asks how far the content is out of its limits where it stands now.
  Vector2 offset = CalculateOffset(Vector2());
  if (!dragging_ && dt > 0.f && (!(offset == Vector2()) || !(velocity_ == Vector2()))) {
    Vector2 pos = c->anchoredPosition();
    for (int a = 0; a < 2; ++a) {
      if (movementType == MovementType::Elastic && Axis(offset, a) != 0.f) {
        float speed = Axis(velocity_, a);
        // SmoothDamp also updates speed, which is stored back so that the spring continues
        // smoothly in the next frame.
        float p = Mathf::SmoothDamp(Axis(pos, a), Axis(pos, a) + Axis(offset, a), speed, elasticity, dt);
        if (std::fabs(speed) < 1.f) speed = 0.f;
        SetAxis(pos, a, p);
        SetAxis(velocity_, a, speed);
      } else if (inertia) {
        // The rate is the share of speed left after one second, and the power makes that
        // independent of frame rate: at a rate of 0.1, a speed of 1000 is 100 after a second.
        // Speeds below 1 are cut to zero so the glide ends.
        float v = Axis(velocity_, a) * std::pow(decelerationRate, dt);
        if (std::fabs(v) < 1.f) v = 0.f;
        SetAxis(velocity_, a, v);
        SetAxis(pos, a, Axis(pos, a) + v * dt);
      } else {
        SetAxis(velocity_, a, 0.f);
      }
    }
    // The glide above may have passed the edge, so the new position is corrected before it is
    // applied.
    if (movementType == MovementType::Clamped) pos += CalculateOffset(pos - c->anchoredPosition());
    SetContentPosition(pos);
  }
  Vector2 now = c->anchoredPosition();
  // Without a previous position there is nothing to measure a speed from.
  if (dragging_ && inertia && dt > 0.f && hasPrev_) {
    Vector2 v = (now - prevPosition_) / dt;
    // Blending evens out jerky pointer movement: a frame of 0.02 seconds moves the velocity a
    // fifth of the way to the measured one.
    velocity_ = Vector2::Lerp(velocity_, v, dt * 10.f);
  }
  // Comparing positions between frames also catches moves made by setNormalizedPosition or by
  // other code, and sends at most one event per update. The first update just records the
  // position.
  if (hasPrev_ && !(now == prevPosition_)) onValueChanged.Invoke();
  prevPosition_ = now;
  hasPrev_ = true;
}

}  // namespace engine
