// Ticks every enabled Animator once a frame in Service::OnUpdate (after every Update, before routines and
// LateUpdate), in enable order.
#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Service.h"

namespace engine {

class Animator;

class AnimatorSystem : public Service {
 public:
  int priority() const override { return 200; }  // OnUpdate: after navigation has moved the agents
  void OnUpdate() override;
  void Add(Animator* a);
  void Remove(Animator* a);
  int count() const;

 private:
  std::vector<Ref<Animator>> animators_;
  bool holes_ = false;
};

}  // namespace engine
