#include "AgentChaser.h"

#include <chrono>

#include "ChaseDriver.h"
#include "ChaseStats.h"
#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Physics.h"

using engine::Vector3;

namespace {
using Clock = std::chrono::steady_clock;
int64_t Ns(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(b - a).count();
}
}  // namespace

ENGINE_DEFINE_COMPONENT(AgentChaser) {
  f.Field("index", &AgentChaser::index)
      .Field("repathPeriod", &AgentChaser::repathPeriod)
      .Field("reach", &AgentChaser::reach)
      .Field("centreY", &AgentChaser::centreY)
      .Field("playerMask", &AgentChaser::playerMask);
}

void AgentChaser::Awake() { agent_ = GetComponent<engine::NavMeshAgent>(); }

void AgentChaser::FixedUpdate() {
  const int step = driver->step();
  const bool timed = stats->timeSteps;
  Clock::time_point t0, t1, t2;
  if (timed) t0 = Clock::now();
  if (step == 0 || step % repathPeriod == index % repathPeriod) {
    // The destination given last turn must have found a path by now (the crowd searches in the background).
    if (step > 0 && !agent_->hasPath()) ++stats->pathsEmpty;
    ++stats->pathQueries;
    if (!agent_->SetDestination(driver->playerFeet())) ++stats->pathsEmpty;
  }
  if (timed) t1 = Clock::now();
  const Vector3 pos = transform()->position();
  const Vector3 centre(pos.x, pos.y + centreY, pos.z);
  if (engine::Physics::CheckSphere(centre, reach, playerMask)) ++stats->overlapHits;
  if (timed) {
    t2 = Clock::now();
    stats->repathNs += Ns(t0, t1);
    stats->overlapNs += Ns(t1, t2);
  }
}

void AgentChaser::OnCollisionEnter(const engine::Collision&) { ++stats->collisionEnters; }
