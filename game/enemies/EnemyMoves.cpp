/*
 * Shared helpers for enemy movement and looks, all static and without state of their own. A
 * landing is found in two steps that fit together: MarkLanding limits the reach, and OntoNavMesh
 * then moves the marked point to walkable ground. The others start, show or tint visuals and
 * accept a missing effect, particle system or root by doing nothing.
 */
#include "game/enemies/EnemyMoves.h"

#include "engine/nav/NavMesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderable.h"
#include "engine/tween/Tweens.h"

using engine::Vector3;

// With own (0,0,0), target (6,0,8) and a reach of 5, the distance is 10 and the flat direction
// (0.6,0,0.8), so the mark is (3,0,4).
Vector3 EnemyMoves::MarkLanding(const Vector3& own, const Vector3& target, float maxDistance) {
  Vector3 marked(target.x, own.y, target.z);
  if (Vector3::Distance(own, target) > maxDistance) {
    Vector3 flat(target.x - own.x, 0.f, target.z - own.z);
    // A target straight above or below leaves no flat direction to normalise, so the landing stays
    // at the own position.
    if (flat.sqrMagnitude() < 1e-8f) return own;
    marked = own + flat.normalized() * maxDistance;
  }
  return marked;
}

// Just x and z come from the mesh; the height of the wanted point is kept in both mesh cases.
Vector3 EnemyMoves::OntoNavMesh(const Vector3& point, const Vector3& fallback) {
  engine::NavMeshHit hit;
  if (engine::NavMesh::SamplePosition(point, hit, kLandingSearch)) return Vector3(hit.position.x, point.y, hit.position.z);
  // Far off the mesh: as far along the way there as the mesh goes.
  if (engine::NavMesh::Raycast(fallback, point, hit) && hit.hit) return Vector3(hit.position.x, point.y, hit.position.z);
  return fallback;
}

engine::GameObject* EnemyMoves::SpawnEffect(const engine::Ref<engine::GameObject>& effect, const Vector3& at,
                                            engine::Transform* parent) {
  if (!effect) return nullptr;
  engine::GameObject* copy = engine::Instantiate(effect.get(), at, engine::Quaternion::identity(), parent);
  if (!copy) return nullptr;
  copy->SetActive(true);
  if (auto* ps = copy->GetComponent<engine::ParticleSystem>()) ps->Play();
  engine::Destroy(copy, kEffectSeconds);
  return copy;
}

void EnemyMoves::Show(engine::ParticleSystem* particles, bool on) {
  if (!particles) return;
  if (on) {
    particles->gameObject()->SetActive(true);
    particles->Play();
  } else {
    particles->Stop();
    particles->gameObject()->SetActive(false);
  }
}

std::vector<engine::Renderable*> EnemyMoves::BodyRenderers(engine::GameObject* root) {
  std::vector<engine::Renderable*> out;
  if (!root) return out;
  for (engine::Renderable* r : root->GetComponentsInChildren<engine::Renderable>(true))
    if (!r->GetComponent<engine::ParticleSystem>()) out.push_back(r);
  return out;
}

// The index is not checked, so the renderer must have that material. The property pointer is
// captured without copying its text, which must outlive the tween; a string literal does.
engine::Tween EnemyMoves::TintTo(engine::Renderable* renderer, size_t material, const char* property,
                                 const engine::Color& color, float seconds) {
  // Reached through the renderer, which owns its material copies: a destroyed renderer ends the tween.
  engine::Ref<engine::Renderable> r(renderer);
  auto get = [r, material, property]() -> engine::Color {
    auto* rr = r.get();
    return rr ? rr->materials()[material]->GetColor(property) : engine::Color();
  };
  auto set = [r, material, property](engine::Color c) {
    if (auto* rr = r.get()) rr->materials()[material]->SetColor(property, c);
  };
  return engine::Tweens::To(get, set, color, seconds).SetTarget(renderer);
}
