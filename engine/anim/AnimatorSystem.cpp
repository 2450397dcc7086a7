/*
 * Ticks the registered animators from a list that may change while it is being walked. Add appends
 * and Remove just empties the slot, so no index shifts under a running loop; OnUpdate sweeps the
 * empty slots out once its loop is done.
 */
#include "engine/anim/AnimatorSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"

namespace engine {

void AnimatorSystem::Add(Animator* a) {
  for (auto& r : animators_)
    if (r.get() == a) return;
  animators_.emplace_back(a);
}

void AnimatorSystem::Remove(Animator* a) {
  for (auto& r : animators_)
    if (r.get() == a) {
      r.Reset();
      holes_ = true;
    }
}

void AnimatorSystem::OnUpdate() {
  const float scaled = Time::deltaTime(), real = Time::unscaledDeltaTime();
  // Index loop: events may enable (appends) or disable (leaves a hole) animators.
  for (size_t i = 0; i < animators_.size(); ++i) {
    Animator* a = animators_[i].get();
    if (!a) {
      holes_ = true;
      continue;
    }
    a->Tick(a->unscaledTime ? real : scaled);
  }
  if (holes_) {
    std::erase_if(animators_, [](const Ref<Animator>& r) { return !r; });
    holes_ = false;
  }
}

int AnimatorSystem::count() const {
  // Skips the empty slots, so the number is right between a Remove and the next sweep.
  return static_cast<int>(std::count_if(animators_.begin(), animators_.end(), [](auto& r) { return bool(r); }));
}

}  // namespace engine
