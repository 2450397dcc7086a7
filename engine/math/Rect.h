// 2D rectangle: position of the minimum corner and size (y up).
#pragma once
#include "engine/math/Vector2.h"

namespace engine {

// Describes a rectangle by its minimum corner and size, and computes the far edges when asked.
// Containment is half-open and overlap is strict, so rectangles laid side by side do not overlap.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
  // Corners must be ordered; swapped ones give negative sizes, and Contains then fails.
  static Rect MinMax(Vector2 lo, Vector2 hi) { return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}; }

  Vector2 position() const { return {x, y}; }
  Vector2 size() const { return {width, height}; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  Vector2 min() const { return {x, y}; }
  Vector2 max() const { return {x + width, y + height}; }
  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  // With x 0 and width 10, a point at 0 is inside and one at 10 is not.
  bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  bool Overlaps(const Rect& o) const {
    return o.xMax() > x && o.x < xMax() && o.yMax() > y && o.y < yMax();
  }
  // Compares through Vector2, so it inherits that type's small tolerance.
  bool operator==(const Rect& o) const {
    return Vector2(x, y) == Vector2(o.x, o.y) && Vector2(width, height) == Vector2(o.width, o.height);
  }
};

}  // namespace engine
