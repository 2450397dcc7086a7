/*
 * Advances the running tweens once per late update, and stops, completes or counts them by target
 * key. During a tick active_ is walked while new tweens wait in added_. Killing only marks a
 * tween, and Compact later drops the marked ones and merges the two lists, so the walk is not
 * disturbed. Nested tweens are neither advanced nor counted here.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenCore.h"

namespace engine {

using tween_detail::TweenCore;

TweenManager* TweenManager::Current() {
  Runtime* rt = Runtime::Current();
  return rt ? &rt->GetService<TweenManager>() : nullptr;
}

void TweenManager::Add(std::shared_ptr<TweenCore> t) {
  (ticking_ ? added_ : active_).push_back(std::move(t));
}

void TweenManager::OnLateUpdate() {
  const double scaled = Time::deltaTime();
  const double real = Time::unscaledDeltaTime();
  ++ticking_;
  // Index loop: callbacks may add tweens (they wait in added_) or kill any tween (flag only).
  for (size_t i = 0; i < active_.size(); ++i) {
    // The raw pointer stays valid through the callbacks because Compact erases nothing while
    // ticking_ is above zero.
    TweenCore* t = active_[i].get();
    if (t->killed || t->nested || t->paused) continue;
    t->Advance(t->unscaled ? real : scaled);
    if (t->complete) t->MarkKilled();
  }
  // Must come before Compact, which returns at once while a tick is running.
  --ticking_;
  Compact();
}

void TweenManager::Compact() {
  if (ticking_) return;
  // Runs before the merge, so a tween killed while still in added_ moves to active_ and is dropped
  // by the next Compact; until then its flag keeps it from being ticked or counted.
  std::erase_if(active_, [](const std::shared_ptr<TweenCore>& t) { return t->killed || t->nested; });
  if (!added_.empty()) {
    active_.insert(active_.end(), added_.begin(), added_.end());
    added_.clear();
  }
}

template <class F>
int TweenManager::ForTarget(const void* key, F&& f) {
  if (!key) return 0;
  int n = 0;
  // Copy: completing runs callbacks, which may start tweens on the same target (they are left alone).
  std::vector<std::shared_ptr<TweenCore>> hits;
  for (auto* list : {&active_, &added_})
    for (auto& t : *list)
      if (!t->killed && !t->nested && t->targetKey == key) hits.push_back(t);
  for (auto& t : hits) {
    // A callback of an earlier hit may have killed this one, which then isn't counted.
    if (t->killed) continue;
    f(*t);
    ++n;
  }
  Compact();
  return n;
}

int TweenManager::Kill(const void* key, bool complete) {
  return ForTarget(key, [complete](TweenCore& t) {
    if (complete) t.CompleteNow();
    t.MarkKilled();
  });
}

int TweenManager::Complete(const void* key) { return Kill(key, true); }

int TweenManager::KillAll(bool complete) {
  // A snapshot, so tweens started by completion callbacks survive.
  std::vector<std::shared_ptr<TweenCore>> all = active_;
  all.insert(all.end(), added_.begin(), added_.end());
  int n = 0;
  for (auto& t : all) {
    if (t->killed || t->nested) continue;
    if (complete) t->CompleteNow();
    t->MarkKilled();
    ++n;
  }
  Compact();
  return n;
}

bool TweenManager::IsTweening(const void* key) const {
  for (auto* list : {&active_, &added_})
    for (auto& t : *list)
      if (!t->killed && !t->nested && t->targetKey == key) return true;
  return false;
}

int TweenManager::activeCount() const {
  int n = 0;
  for (auto* list : {&active_, &added_})
    for (auto& t : *list) n += (!t->killed && !t->nested);
  return n;
}

}  // namespace engine
