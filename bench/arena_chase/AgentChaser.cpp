#include "AgentChaser.h"

#include "ChaseDriver.h"
#include "ChaseStats.h"
#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"

ENGINE_DEFINE_COMPONENT(AgentChaser) {}

void AgentChaser::Awake() { agent_ = GetComponent<engine::NavMeshAgent>(); }

void AgentChaser::FixedUpdate() {
  const int step = driver->step();
  const bool timed = stats->timeSteps;
  Clock::time_point t0, t1, t2;
  if (timed) t0 = Clock::now();
  if (IsMyTurn(step)) {
    // The destination given last turn must have found a path by now (the crowd searches in the background).
    if (step > 0 && !agent_->hasPath()) ++stats->pathsEmpty;
    ++stats->pathQueries;
    if (!agent_->SetDestination(driver->playerFeet())) ++stats->pathsEmpty;
  }
  if (timed) t1 = Clock::now();
  ProbeReach();
  if (timed) {
    t2 = Clock::now();
    stats->repathNs += Ns(t0, t1);
    stats->overlapNs += Ns(t1, t2);
  }
}
