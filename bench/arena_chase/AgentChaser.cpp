#include "AgentChaser.h"

#include "ChaseDriver.h"
#include "ChaseStats.h"
#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"

ENGINE_DEFINE_COMPONENT(AgentChaser) {}

void AgentChaser::Awake() { agent_ = GetComponent<engine::NavMeshAgent>(); }

void AgentChaser::Repath(int step) {
  // The destination given last turn must have found a path by now (the crowd searches in the background).
  if (step > 0 && !agent_->hasPath()) ++stats->pathsEmpty;
  ++stats->pathQueries;
  if (!agent_->SetDestination(driver->playerFeet())) ++stats->pathsEmpty;
}
