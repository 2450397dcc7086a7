/*
 * Turns a fight view into a stick command based on the enemies' kinds, or into nothing when no
 * kind rule applies. Decide first collects the enemies inside their kind's keepAway distance and
 * flees from them. Otherwise it takes the nearest enemy and, if that kind has a standAt distance,
 * steers to the spot StandPoint gives. Distances are measured on the ground, ignoring height.
 */
#include "app/autopilot/ThreatAvoidance.h"

#include <cmath>
#include <limits>

namespace autopilot {

using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kOnSpot = 0.4f;  // near enough to a stand point to stand

float GroundDistance(const Vector3& a, const Vector3& b) { return Vector2::Distance({a.x, a.z}, {b.x, b.z}); }

// Null means either no kind listed for this index or no tactic for that kind, so enemyKinds may be
// shorter than enemies.
const KindTactic* KindOf(const FightView& view, size_t i, const Tactics& t) {
  if (i >= view.enemyKinds.size()) return nullptr;
  auto it = t.kinds.find(view.enemyKinds[i]);
  return it == t.kinds.end() ? nullptr : &it->second;
}

}  // namespace

Vector3 ThreatAvoidance::StandPoint(const Vector3& monster, const Vector3& enemy, const KindTactic& kind) {
  if (!kind.diagonal) {
    Vector2 away(monster.x - enemy.x, monster.z - enemy.z);
    // On the same spot there is no direction to normalize, so negative z is taken.
    if (away.magnitude() < 1e-4f) away = Vector2(0.f, -1.f);
    away = away.normalized() * kind.standAt;
    return Vector3(enemy.x + away.x, monster.y, enemy.z + away.y);
  }
  // Volleys go out along the rooted enemy's axes, a quarter turn at a time: the diagonals stay clear.
  const float s = kind.standAt / std::sqrt(2.f);
  // Both offsets together put a corner standAt away from the enemy: standAt 2 gives about 1.41 on
  // each axis. The corner nearest the monster wins.
  Vector3 best = enemy;
  float bestDistance = std::numeric_limits<float>::max();
  for (float dx : {-s, s})
    for (float dz : {-s, s}) {
      const Vector3 p(enemy.x + dx, monster.y, enemy.z + dz);
      const float d = GroundDistance(monster, p);
      if (d < bestDistance) bestDistance = d, best = p;
    }
  return best;
}

std::optional<KindAdvice> ThreatAvoidance::Decide(const FightView& view, const Tactics& t) {
  if (view.enemies.empty() || t.kinds.empty()) return std::nullopt;
  std::vector<Vector3> threats;
  size_t nearest = 0;
  float best = std::numeric_limits<float>::max();
  for (size_t i = 0; i < view.enemies.size(); ++i) {
    const float radius = i < view.enemyRadii.size() ? view.enemyRadii[i] : 0.f;
    const float centre = GroundDistance(view.monster, view.enemies[i]);
    // Nearest goes by the enemy's edge: one 3 away with radius 1 beats one 2.5 away with radius 0.
    // The keepAway test uses the centre.
    if (centre - radius < best) best = centre - radius, nearest = i;
    if (const KindTactic* k = KindOf(view, i, t); k && k->keepAway > 0.f && centre < k->keepAway)
      threats.push_back(view.enemies[i]);
  }
  if (!threats.empty()) {
    const float radius = t.dangerRadius * 2.f;
    Vector2 flee = FleeDirection(view.monster, threats, radius, view.home, t.homeRadius);
    if (t.invertControls) flee = flee * -1.f;
    if (flee.magnitude() > 1e-4f) return KindAdvice{true, flee};
  }
  const KindTactic* rooted = KindOf(view, nearest, t);
  if (!rooted || rooted->standAt <= 0.f) return std::nullopt;
  // A walker close by comes first: the general tactics deal with it.
  for (size_t i = 0; i < view.enemies.size(); ++i) {
    if (i == nearest) continue;
    const KindTactic* k = KindOf(view, i, t);
    if ((!k || k->standAt <= 0.f) && GroundDistance(view.monster, view.enemies[i]) <= t.dangerRadius)
      return std::nullopt;
  }
  const Vector3 spot = StandPoint(view.monster, view.enemies[nearest], *rooted);
  if (GroundDistance(view.monster, spot) <= kOnSpot) return KindAdvice{false, {}};
  return KindAdvice{true, StickToward(view.monster, spot, t.invertControls)};
}

}  // namespace autopilot
