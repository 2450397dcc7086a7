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

void PathChaser::FixedUpdate() {
  const int step = driver->step();
  const Vector3 pos = transform()->position();
  const Vector3 feet(pos.x, 0.f, pos.z);
  const Vector3 target = driver->playerFeet();
  const bool timed = stats->timeSteps;
  Clock::time_point t0, t1, t2, t3;
  if (timed) t0 = Clock::now();

  // 1. Re-path on this enemy's turn.
  if (IsMyTurn(step)) {
    ++stats->pathQueries;
    if (!engine::NavMesh::CalculatePath(feet, target, path_) || path_.corners.empty()) ++stats->pathsEmpty;
    next_ = 0;
  }
  if (timed) t1 = Clock::now();

  // 2. Steer at the next corner not reached, or at the player.
  const float reach2 = cornerReach * cornerReach;
  while (next_ < path_.corners.size()) {
    const Vector3& c = path_.corners[next_];
    const float dx = c.x - feet.x, dz = c.z - feet.z;
    if (dx * dx + dz * dz > reach2) break;
    ++next_;
  }
  const Vector3 aim = next_ < path_.corners.size() ? path_.corners[next_] : target;
  float dx = aim.x - feet.x, dz = aim.z - feet.z;
  const float len = std::sqrt(dx * dx + dz * dz);
  if (len > 1e-6f) {
    dx /= len;
    dz /= len;
  } else {
    dx = dz = 0.f;
  }
  const Vector3 v = body_->velocity();
  body_->setVelocity({dx * speed, v.y, dz * speed});  // vertical left to gravity; also keeps the body awake
  if (timed) t2 = Clock::now();

  // 3. Is the player within reach?
  ProbeReach();
  if (timed) {
    t3 = Clock::now();
    stats->repathNs += Ns(t0, t1);
    stats->steerNs += Ns(t1, t2);
    stats->overlapNs += Ns(t2, t3);
  }
}
