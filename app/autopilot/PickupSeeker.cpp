/*
 * Finds things near the monster with a physics query and picks one as a detour. The Find functions
 * turn a layer's colliders into positions, and ChoosePickup works on such plain vectors, so the
 * choice itself touches no scene object. A pickup that passes the distance tests beats a crate,
 * even a nearer one.
 */
#include "app/autopilot/PickupSeeker.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/math/Vector2.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace autopilot {

using engine::Vector3;

namespace {

float Ground(const Vector3& a, const Vector3& b) { return engine::Vector2::Distance({a.x, a.z}, {b.x, b.z}); }

// Both ends of the detour must be clear of each enemy's edge, the thing by a smaller margin. With
// safeRadius 5 and an enemy radius of 1, the monster must be at least 6 from the enemy's centre
// and the thing about 4.5.
bool Safe(float safeRadius, const Vector3& monster, const Vector3& thing, const std::vector<Vector3>& enemies,
          const std::vector<float>& radii) {
  for (size_t i = 0; i < enemies.size(); ++i) {
    const float edge = i < radii.size() ? radii[i] : 0.f;
    if (Ground(monster, enemies[i]) - edge < safeRadius) return false;
    if (Ground(thing, enemies[i]) - edge < safeRadius * 0.7f) return false;
  }
  return true;
}

const Vector3* Nearest(const PickupRules& r, float safeRadius, const Vector3& monster,
                       const std::vector<Vector3>& things, const std::vector<Vector3>& enemies,
                       const std::vector<float>& radii) {
  const Vector3* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (const Vector3& t : things) {
    const float d = Ground(monster, t);
    // The sphere query can catch a collider by its edge while its centre lies beyond reach, so the
    // distance is tested again here. The enemy loop in Safe runs only for a thing that would
    // become the new best.
    if (d > r.reach || d >= bestDistance || !Safe(safeRadius, monster, t, enemies, radii)) continue;
    best = &t;
    bestDistance = d;
  }
  return best;
}

// Climbs the parents, starting with the object itself, so the monster's own colliders count too.
// Left in the list, they would be at almost no distance and win as nearest.
bool RidesOn(const engine::GameObject* go, const engine::GameObject* monster) {
  for (; go; go = go->parentObject())
    if (go == monster) return true;
  return false;
}

std::vector<Vector3> Find(const PickupRules& r, const std::string& layerName, bool triggers,
                          const engine::GameObject* monster, const std::string& withChild = {}) {
  std::vector<Vector3> out;
  const int layer = engine::LayerMask::NameToLayer(layerName);
  // A negative layer must not reach the shift below, where it would be undefined.
  if (layer < 0 || !monster) return out;
  for (engine::Collider* c : engine::Physics::OverlapSphere(monster->transform()->position(), r.reach, 1 << layer)) {
    // One layer can hold both kinds of collider: pickups are taken as triggers, crates as solid
    // ones.
    if (!c || !c->enabled() || c->isTrigger != triggers) continue;
    const engine::GameObject* go = c->gameObject();
    if (!go->activeInHierarchy() || RidesOn(go, monster)) continue;
    if (!withChild.empty() && !go->transform()->Find(withChild)) continue;
    // The collider's centre rather than the object's origin, which may lie elsewhere. An object
    // with two matching colliders is listed twice.
    out.push_back(c->bounds().center);
  }
  return out;
}

}  // namespace

std::optional<PickupGoal> ChoosePickup(const PickupRules& rules, const Vector3& monster,
                                       const std::vector<Vector3>& enemies, const std::vector<float>& enemyRadii,
                                       float health, const std::vector<Vector3>& pickups,
                                       const std::vector<Vector3>& crates) {
  if (const Vector3* p = Nearest(rules, rules.safeRadius, monster, pickups, enemies, enemyRadii))
    return PickupGoal{*p, false};
  // Low health rules out crates only; the pickup search above has already run.
  if (health < rules.minHealth) return std::nullopt;
  if (const Vector3* c = Nearest(rules, rules.crateSafeRadius, monster, crates, enemies, enemyRadii))
    return PickupGoal{*c, true};
  return std::nullopt;
}

std::vector<Vector3> FindPickups(const PickupRules& rules, const engine::GameObject* monster) {
  return Find(rules, rules.pickupLayer, true, monster);
}

std::vector<Vector3> FindPowerups(const PickupRules& rules, const engine::GameObject* monster) {
  return Find(rules, rules.pickupLayer, true, monster, rules.powerupChild);
}

std::vector<Vector3> FindCrates(const PickupRules& rules, const engine::GameObject* monster) {
  return Find(rules, rules.crateLayer, false, monster);
}

}  // namespace autopilot
