/*
 * Fixes the order of an enemy's step and leaves the moving to subclasses through Repath and Steer.
 * Re-pathing comes first, so Steer already follows the new path in the same step. The driver and
 * stats must be set before the first step, as they are used without a check.
 */
#include "Chaser.h"

#include "ChaseDriver.h"
#include "ChaseStats.h"
#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"

ENGINE_DEFINE_COMPONENT(Chaser) {
  f.Field("index", &Chaser::index)
      .Field("repathPeriod", &Chaser::repathPeriod)
      .Field("reach", &Chaser::reach)
      .Field("centreY", &Chaser::centreY)
      .Field("playerMask", &Chaser::playerMask);
}

namespace {
int64_t Ns(Chaser::Clock::time_point a, Chaser::Clock::time_point b) {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(b - a).count();
}
}  // namespace

void Chaser::FixedUpdate() {
  // The clock is read only when profiling, to keep its cost out of ordinary runs.
  const bool timed = stats->timeSteps;
  Clock::time_point t0, t1, t2, t3;
  if (timed) t0 = Clock::now();
  const int step = driver->step();
  // With a period of 25, index 30 has its turns at steps 0, 5, 30, 55 and so on.
  if (IsMyTurn(step)) Repath(step);
  if (timed) t1 = Clock::now();
  const bool steered = Steer();
  if (timed) t2 = Clock::now();
  ProbeReach();
  if (timed) {
    t3 = Clock::now();
    stats->repathNs += Ns(t0, t1);
    if (steered) stats->steerNs += Ns(t1, t2);
    stats->overlapNs += Ns(t2, t3);
  }
}

void Chaser::ProbeReach() {
  const engine::Vector3 pos = transform()->position();
  const engine::Vector3 centre(pos.x, pos.y + centreY, pos.z);
  if (engine::Physics::CheckSphere(centre, reach, playerMask)) ++stats->overlapHits;
}

void Chaser::OnCollisionEnter(const engine::Collision&) { ++stats->collisionEnters; }
