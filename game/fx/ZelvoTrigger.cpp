/*
 * Turns collider callbacks into scene events and computes points on an arch between two positions.
 * Start puts the collider in trigger mode, and the engine's enter, stay and exit calls then invoke
 * the matching event. With callOnce set, enter and exit each fire one time, kept apart by separate
 * latches, while stay repeats. Update does work only outside play mode.
 */
#include "game/fx/ZelvoTrigger.h"

#include <cmath>

#include "engine/content/Fields.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"

ENGINE_DEFINE_COMPONENT(ZelvoTrigger) {
  f.Field("connectedObject", &ZelvoTrigger::connectedObject)
      .Field("callOnce", &ZelvoTrigger::callOnce)
      .Field("debugArch", &ZelvoTrigger::debugArch)
      .Field("hideArch", &ZelvoTrigger::hideArch)
      .Field("onTriggerEnter", &ZelvoTrigger::onTriggerEnter)
      .Field("onTriggerStay", &ZelvoTrigger::onTriggerStay)
      .Field("onTriggerExit", &ZelvoTrigger::onTriggerExit);
}

// The point is the straight line's point at t plus a sine lift: with height 2, t = 0.5 lifts by 2,
// while t = 0 and t = 1 land on the ends.
engine::Vector3 ZelvoTrigger::SampleParabola(const engine::Vector3& start, const engine::Vector3& end, float height,
                                             float t) {
  const engine::Vector3 travel = end - start;
  const engine::Vector3 base = start + travel * t;
  const float lift = std::sin(t * engine::Mathf::PI) * height;
  // On a nearly level line, travel and level almost coincide and their cross product shrinks
  // towards zero, so world up is used instead.
  if (std::fabs(start.y - end.y) < 0.1f) return base + engine::Vector3(0.f, lift, 0.f);
  const engine::Vector3 level = end - engine::Vector3(start.x, end.y, start.z);
  const engine::Vector3 right = engine::Vector3::Cross(travel, level);
  engine::Vector3 up = engine::Vector3::Cross(right, travel);
  // The double cross product points downwards on a climb: travel (1,1,0) gives (1,-1,0), which is
  // negated to (-1,1,0).
  if (start.y < end.y) up = -up;
  return base + up.normalized() * lift;
}

void ZelvoTrigger::Start() {
  if (auto* c = GetComponent<engine::Collider>()) c->isTrigger = true;
}

void ZelvoTrigger::Update() {
  // Only while the scene is edited: the ends of the arch drawn to the connected object.
  if (engine::Application::isPlaying() || !connectedObject) return;
  a = connectedObject->position();
  b = transform()->position();
}

void ZelvoTrigger::OnTriggerEnter(engine::Collider*) {
  if (callOnce && alreadyCalled) return;
  onTriggerEnter.Invoke();
  alreadyCalled = true;
}

void ZelvoTrigger::OnTriggerStay(engine::Collider*) { onTriggerStay.Invoke(); }

void ZelvoTrigger::OnTriggerExit(engine::Collider*) {
  if (callOnce && alreadyCalledExit) return;
  onTriggerExit.Invoke();
  alreadyCalledExit = true;
}
