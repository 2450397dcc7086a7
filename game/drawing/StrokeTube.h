// What a finished stroke becomes on the monster or its weapon: a capped tube through the stroke's points,
// scaled up from the drawing panel, turned like the camera and standing where the stroke was drawn.
#pragma once
#include "engine/render/Material.h"

namespace engine {
class GameObject;
class Transform;
struct Vector3;
class LineRenderer;
class TubeRenderer;
}  // namespace engine
class DrawManager;

struct StrokeTube {
  // The draw manager's brush, or the defaults when there is none; a missing material is plain black.
  struct Brush {
    float tubeWidth = 0.3f;
    float drawScale = 20.f;
    engine::MaterialPtr material;
  };
  static Brush BrushOf(const DrawManager* drawManager, engine::MaterialPtr material);

  // A dynamic capped tube of `radius` on `go`, through the stroke's points in the stroke's own space times
  // drawScale.
  static engine::TubeRenderer* AddTube(engine::GameObject* go, const engine::LineRenderer& stroke, float radius,
                                       float drawScale);
  // Turned like the main camera, scaled by `partScale`, in a copy of `material`, at the stroke's position.
  static void Place(engine::GameObject* go, const engine::LineRenderer& stroke, float partScale,
                    const engine::MaterialPtr& material);
  // One of the two spheres that close a body tube: a child of `part` at `localPosition`, 2 * radius across, in
  // a copy of `material`, with a disabled sphere collider.
  static void AddEndSphere(engine::Transform* part, const engine::Vector3& localPosition, float radius,
                           const engine::MaterialPtr& material);
};
