// A ribbon left behind a moving object: points older than `time` seconds fall off the end.
#pragma once
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderable.h"

namespace engine {

class TrailRenderer : public Renderable {
  ENGINE_COMPONENT(TrailRenderer, Renderable)
 public:
  float time = 0.5f;
  float startWidth = 0.2f;  // at the object
  float endWidth = 0.f;     // at the oldest point
  Color startColor = Color::white();
  Color endColor = Color(1, 1, 1, 0);
  float minVertexDistance = 0.1f;
  bool emitting = true;

  struct Point {
    Vector3 position;
    float time;
  };
  const std::vector<Point>& points() const { return points_; }
  int positionCount() const { return static_cast<int>(points_.size()); }
  void Clear() { points_.clear(); }

  void OnEnable() override;
  void LateUpdate() override;
  Bounds bounds() const override;

 private:
  std::vector<Point> points_;
};

}  // namespace engine
