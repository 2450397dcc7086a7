#include "Chaser.h"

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

void Chaser::ProbeReach() {
  const engine::Vector3 pos = transform()->position();
  const engine::Vector3 centre(pos.x, pos.y + centreY, pos.z);
  if (engine::Physics::CheckSphere(centre, reach, playerMask)) ++stats->overlapHits;
}

void Chaser::OnCollisionEnter(const engine::Collision&) { ++stats->collisionEnters; }
