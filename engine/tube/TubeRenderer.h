// A tube drawn along a point list: owns the mesh of its object's MeshFilter (adding the filter and a
// MeshRenderer when missing) and rebuilds it whenever the points or settings change.
#pragma once
#include <vector>

#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

namespace engine {

class TubeRenderer : public Behaviour {
  ENGINE_COMPONENT(TubeRenderer, Behaviour)
 public:
  std::vector<Vector3> points;  // local space
  float radius = 0.5f;
  std::vector<float> radii;     // one per point; overrides `radius` when not empty
  int sides = 12;
  bool caps = true;
  Rect capTextureRect = Rect(0, 0, 1, 1);
  int smoothing = 1;            // Catmull-Rom pieces per segment
  bool dynamicMesh = false;     // updated often: keep a refillable GPU buffer

  void SetPoints(const std::vector<Vector3>& pts);
  void SetPoints(const std::vector<Vector3>& pts, const std::vector<float>& perPointRadii);
  // Builds the mesh now from the fields (also done at Awake and on every change made through the setters).
  void Rebuild();
  // The tube's mesh (null before the first build).
  Mesh* mesh() const { return mesh_.get(); }

  void Awake() override;

 private:
  MeshPtr mesh_;
};

}  // namespace engine
