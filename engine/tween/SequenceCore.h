// Internal: the timeline behind engine::Sequence. Children are positioned by time; callbacks fire when the
// timeline moves forward across them.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace engine::tween_detail {

class SequenceCore final : public TweenCore {
 public:
  SequenceCore() { ease = Ease::Linear; }

  struct Item {
    double at = 0;
    std::shared_ptr<TweenCore> tween;  // null for a callback
    std::function<void()> callback;
  };

  // False (with a warning) when `t` cannot be nested: already started, nested elsewhere, dead, or this sequence.
  bool AddTween(double at, const std::shared_ptr<TweenCore>& t);
  void AddCallback(double at, std::function<void()> fn);
  void AddInterval(double seconds);
  double end() const { return duration; }
  double lastStart() const { return lastStart_; }
  void MarkKilled() override;

 protected:
  void Apply(float e, float p, int loop) override;
  void OnLoopBegin(int loop) override;

 private:
  std::vector<Item> items_;  // sorted by `at`, insertion order among equals
  double lastStart_ = 0;
  double prevTime_ = 0;
  double callbackFrom_ = -1;  // callbacks fire in (callbackFrom_, t]
  bool Open(const char* what) const;
  void Insert(Item item);
  void DriveTo(double t);
};

}  // namespace engine::tween_detail
