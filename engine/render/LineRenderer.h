// A camera-facing ribbon through a list of points (world or local space), its width and colour running from
// start to end. Drawn strokes, aim lines, beams.
#pragma once
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderable.h"

namespace engine {

class LineRenderer : public Renderable {
  ENGINE_COMPONENT(LineRenderer, Renderable)
 public:
  std::vector<Vector3> positions;
  bool useWorldSpace = true;
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor = Color::white();
  Color endColor = Color::white();
  int numCapVertices = 0;  // > 0: rounded ends
  bool loop = false;

  int positionCount() const { return static_cast<int>(positions.size()); }
  void setPositionCount(int n);  // new points copy the last one (or the origin)
  void SetPosition(int index, const Vector3& p);
  Vector3 GetPosition(int index) const;
  void SetPositions(const std::vector<Vector3>& points) { positions = points; }
  float widthMultiplier = 1.f;

  // The points in world space.
  std::vector<Vector3> WorldPositions() const;
  Bounds bounds() const override;
};

}  // namespace engine
