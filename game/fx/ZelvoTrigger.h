// A trigger zone that raises scene events when bodies enter, stay and leave, optionally only the first time;
// with a parabola helper for drawing its arch to a connected object.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/content/SceneEvent.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

// API
//   SampleParabola(start, end, height, t)   the point at t (0..1) of an arch `height` high from start to end
class ZelvoTrigger : public engine::Behaviour {
  ENGINE_COMPONENT(ZelvoTrigger, engine::Behaviour)
 public:
  engine::Ref<engine::Transform> connectedObject;
  bool callOnce = true;
  float debugArch = 1.f;
  bool hideArch = false;
  engine::SceneEvent<> onTriggerEnter;
  engine::SceneEvent<> onTriggerStay;
  engine::SceneEvent<> onTriggerExit;
  engine::Vector3 a;  // the arch's ends, while the scene is edited
  engine::Vector3 b;
  bool alreadyCalled = false;
  bool alreadyCalledExit = false;

  static engine::Vector3 SampleParabola(const engine::Vector3& start, const engine::Vector3& end, float height,
                                        float t);

  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerStay(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;
};
