/*
 * Keeps a path between turns and follows it corner by corner. Repath replaces the path and resets
 * next_; Steer advances next_ and sets the velocity in every step, so the body goes on along the
 * old path until its next turn.
 */
#include "PathChaser.h"

#include <cmath>

#include "ChaseDriver.h"
#include "ChaseStats.h"
#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Rigidbody.h"

using engine::Vector3;

ENGINE_DEFINE_COMPONENT(PathChaser) {
  f.Field("speed", &PathChaser::speed).Field("cornerReach", &PathChaser::cornerReach);
}

void PathChaser::Awake() { body_ = GetComponent<engine::Rigidbody>(); }

namespace {
Vector3 FeetOf(const engine::Transform* t) {
  const Vector3 pos = t->position();
  return {pos.x, 0.f, pos.z};
}
}  // namespace

void PathChaser::Repath(int) {
  ++stats->pathQueries;
  // A failed query and a path without corners count alike; with no corners Steer heads straight
  // for the player.
  if (!engine::NavMesh::CalculatePath(FeetOf(transform()), driver->playerFeet(), path_) || path_.corners.empty())
    ++stats->pathsEmpty;
  next_ = 0;
}

// Steers at the next corner not reached, or at the player.
bool PathChaser::Steer() {
  const Vector3 feet = FeetOf(transform());
  // Squared distances are compared, which saves a root per corner: 0.3 becomes 0.09.
  const float reach2 = cornerReach * cornerReach;
  while (next_ < path_.corners.size()) {
    const Vector3& c = path_.corners[next_];
    const float dx = c.x - feet.x, dz = c.z - feet.z;
    if (dx * dx + dz * dz > reach2) break;
    ++next_;
  }
  const Vector3 aim = next_ < path_.corners.size() ? path_.corners[next_] : driver->playerFeet();
  float dx = aim.x - feet.x, dz = aim.z - feet.z;
  const float len = std::sqrt(dx * dx + dz * dz);
  // Standing on the aim leaves no direction to divide out, so the horizontal velocity becomes
  // zero.
  if (len > 1e-6f) {
    dx /= len;
    dz /= len;
  } else {
    dx = dz = 0.f;
  }
  const Vector3 v = body_->velocity();
  body_->setVelocity({dx * speed, v.y, dz * speed});  // vertical left to gravity; also keeps the body awake
  return true;
}
