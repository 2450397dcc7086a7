// The runtime service that advances every tween once a frame, after LateUpdate (Service::OnLateUpdate).
// Game-time tweens move by Time::deltaTime() (so a time scale of 0 holds them); real-time ones by the unscaled delta.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Service.h"

namespace engine {

namespace tween_detail {
class TweenCore;
}

class TweenManager : public Service {
 public:
  // Before cameras and UI layout, which read what the tweens moved.
  int priority() const override { return -100; }
  void OnLateUpdate() override;

  // Starts ticking a new tween (from the next tick when added during one).
  void Add(std::shared_ptr<tween_detail::TweenCore> t);
  // Tweens whose target is `key`; returns how many were stopped / completed.
  int Kill(const void* key, bool complete);
  int Complete(const void* key);
  int KillAll(bool complete);
  bool IsTweening(const void* key) const;
  // Running top-level tweens (a sequence counts once).
  int activeCount() const;

  // The current runtime's manager; null without a runtime.
  static TweenManager* Current();

 private:
  std::vector<std::shared_ptr<tween_detail::TweenCore>> active_;
  std::vector<std::shared_ptr<tween_detail::TweenCore>> added_;
  int ticking_ = 0;
  template <class F>
  int ForTarget(const void* key, F&& f);
  void Compact();
};

}  // namespace engine
