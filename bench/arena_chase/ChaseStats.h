// Counters the chasing behaviours keep over one run.
#pragma once
#include <cstdint>

struct ChaseStats {
  int64_t pathQueries = 0;      // path queries, or destinations given to agents
  int64_t pathsEmpty = 0;       // of those, the ones that gave no path
  int64_t overlapHits = 0;      // sphere queries that found the player (contacts)
  int64_t collisionEnters = 0;  // OnCollisionEnter callbacks the enemies heard

  // With timeSteps on (profiling), nanoseconds spent in each of the chasers' per-step tasks.
  bool timeSteps = false;
  int64_t repathNs = 0;   // path queries, or destinations given
  int64_t steerNs = 0;    // corner dropping and velocity
  int64_t overlapNs = 0;  // the sphere query
};
