// Small steps the enemy kinds share: where a leap or a dig lands, effects created and played at a point,
// particle effects shown or hidden, and the body's renderers (particles aside).
#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"

namespace engine {
class ParticleSystem;
class Renderable;
}  // namespace engine

// API
//   MarkLanding(own, target, max)       target at own height, at most `max` away along the flat direction
//   OntoNavMesh(point, from)            the mesh point nearest `point` (there must be room), else the last
//                                       mesh point on the way from `from`, else `from`
//   SpawnEffect(tmpl, at, parent)       a copy of the effect, active and playing; removed after kEffectSeconds
//   Show(ps, on)                        shows and plays, or stops and hides, a particle effect (null: nothing)
//   BodyRenderers(root)                 the renderers under root that are not particle effects
//   TintTo(r, m, property, c, s)        tween of material m's colour property of r to c (ends with r)
struct EnemyMoves {
  static constexpr float kEffectSeconds = 3.f;
  // How far from the wanted point a landing may be moved to find the ground of the mesh.
  static constexpr float kLandingSearch = 2.f;

  static engine::Vector3 MarkLanding(const engine::Vector3& own, const engine::Vector3& target, float maxDistance);
  static engine::Vector3 OntoNavMesh(const engine::Vector3& point, const engine::Vector3& fallback);
  static engine::GameObject* SpawnEffect(const engine::Ref<engine::GameObject>& effect, const engine::Vector3& at,
                                         engine::Transform* parent = nullptr);
  static void Show(engine::ParticleSystem* particles, bool on);
  static std::vector<engine::Renderable*> BodyRenderers(engine::GameObject* root);
  static engine::Tween TintTo(engine::Renderable* renderer, size_t material, const char* property,
                              const engine::Color& color, float seconds);
};
