#include "app/autopilot/FightBrain.h"

#include "app/autopilot/ThreatAvoidance.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace autopilot {

using engine::Vector2;
using engine::Vector3;

namespace {

float GroundDistance(const Vector3& a, const Vector3& b) { return Vector2::Distance({a.x, a.z}, {b.x, b.z}); }

constexpr float kProgressDistance = 0.2f;  // steering that gets less far than this in stuckSeconds is stuck
constexpr double kUnstickSeconds = 0.6;

}  // namespace

Vector2 StickToward(const Vector3& from, const Vector3& to, bool invert) {
  Vector2 d(to.x - from.x, to.z - from.z);
  if (d.magnitude() < 1e-4f) return {};
  d = d.normalized();
  return invert ? d * -1.f : d;
}

Vector2 FleeDirection(const Vector3& at, const std::vector<Vector3>& threats, float radius, const Vector3& home,
                      float homeRadius) {
  Vector2 away;
  const Vector3* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  for (const Vector3& e : threats) {
    const float d = GroundDistance(at, e);
    if (d < best) best = d, nearest = &e;
    if (d > radius) continue;
    Vector2 push(at.x - e.x, at.z - e.z);
    away += d > 1e-3f ? push.normalized() * (1.f / std::max(d, 0.25f)) : Vector2(1.f, 0.f);
  }
  if (away.magnitude() < 1e-4f && nearest) away = StickToward(*nearest, at);
  if (away.magnitude() < 1e-4f) return {};
  away = away.normalized();
  const float fromHome = GroundDistance(at, home);
  if (fromHome > homeRadius) {
    // The further out, the more the way home counts: fleeing into a wall corners the monster.
    const float pull = std::min(2.f, (fromHome - homeRadius) / std::max(homeRadius, 1.f) * 2.f + 0.5f);
    Vector2 blended = away + StickToward(at, home) * pull;
    if (blended.magnitude() > 1e-4f) away = blended.normalized();
  }
  return away;
}

Vector2 FingerPoint(Vector2 anchorPx, Vector2 stick, float radiusPx) { return anchorPx + stick * radiusPx; }

void FightBrain::Reset() {
  dodging_ = false;
  backingOff_ = false;
  noBackOffUntil_ = 0;
  moving_ = false;
  unstickUntil_ = -1;
}

FightCommand FightBrain::Decide(const FightView& view, double now) {
  // A detour for something to pick up or break, while no enemy is near.
  if (!dodging_)
    if (auto goal = ChoosePickup(t_.pickups, view.monster, view.enemies, view.enemyRadii, view.health, view.pickups,
                                 view.crates)) {
      if (!goal->crate || GroundDistance(view.monster, goal->at) > t_.pickups.crateStand)
        return Steer(StickToward(view.monster, goal->at, t_.invertControls), FightCommand::Why::Pickup, view, now);
      moving_ = false;
      return {false, {}, FightCommand::Why::Attack};
    }
  if (view.enemies.empty()) {
    dodging_ = false;
    moving_ = false;
    return {};
  }
  if (std::optional<KindAdvice> kind = ThreatAvoidance::Decide(view, t_)) {
    if (kind->move) return Steer(kind->stick, FightCommand::Why::Dodge, view, now);
    moving_ = false;
    return {false, {}, FightCommand::Why::Attack};
  }
  const Vector3* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  bool threatened = false;
  for (size_t i = 0; i < view.enemies.size(); ++i) {
    const Vector3& e = view.enemies[i];
    // From the enemy's edge: a giant reaches (and is reached) from further away.
    const float radius = i < view.enemyRadii.size() ? view.enemyRadii[i] : 0.f;
    const float d = std::max(0.f, GroundDistance(view.monster, e) - radius);
    if (d < best) best = d, nearest = &e;
    threatened = threatened || d <= t_.dangerRadius;
  }

  if (!dodging_ && view.health < t_.dodgeHealth && threatened) {
    dodging_ = true;
    backingOff_ = false;
    dodgeUntil_ = now + t_.dodgeSeconds;
  }
  if (dodging_ && now >= dodgeUntil_) {
    const bool stillClose = best <= t_.dangerRadius * 1.5f;
    if (backingOff_ || view.health >= t_.resumeHealth || !stillClose) {
      if (backingOff_) noBackOffUntil_ = now + t_.attackWindow;
      dodging_ = false;
    }
  }
  // Kiting: most enemies walk slower than the monster, a short step back keeps them out of reach; then it
  // stands a while, or a fast enemy would keep it stepping back for ever.
  if (!dodging_ && best < t_.keepAway && now >= noBackOffUntil_) {
    dodging_ = true;
    backingOff_ = true;
    dodgeUntil_ = now + t_.backOffSeconds;
  }
  if (dodging_) {
    Vector2 flee = FleeDirection(view.monster, view.enemies, t_.dangerRadius * 1.5f, view.home, t_.homeRadius);
    if (t_.invertControls) flee = flee * -1.f;
    return Steer(flee, FightCommand::Why::Dodge, view, now);
  }
  if (best > t_.standRange)
    return Steer(StickToward(view.monster, *nearest, t_.invertControls), FightCommand::Why::Approach, view, now);
  moving_ = false;
  return {false, {}, FightCommand::Why::Attack};
}

FightCommand FightBrain::Steer(Vector2 dir, FightCommand::Why why, const FightView& view, double now) {
  if (dir.magnitude() < 1e-4f) {
    moving_ = false;
    return {false, {}, FightCommand::Why::Attack};
  }
  if (!moving_) {
    moving_ = true;
    progressFrom_ = view.monster;
    progressSince_ = now;
  } else if (GroundDistance(progressFrom_, view.monster) >= kProgressDistance) {
    progressFrom_ = view.monster;
    progressSince_ = now;
  } else if (now - progressSince_ >= t_.stuckSeconds && now >= unstickUntil_) {
    // Blocked (a wall, a crowd): slide along it, to the other side next time.
    unstickDir_ = Vector2(-dir.y, dir.x) * static_cast<float>(unstickSide_);
    unstickSide_ = -unstickSide_;
    unstickUntil_ = now + kUnstickSeconds;
    progressSince_ = now;
  }
  if (now < unstickUntil_) return {true, unstickDir_, FightCommand::Why::Unstick};
  return {true, dir, why};
}

}  // namespace autopilot
