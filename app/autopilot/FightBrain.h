// The fight tactics of the autopilot, free of the engine's scene: walk to the nearest enemy, stand still
// within range (the monster attacks only while standing), step back from an enemy too close, flee close
// enemies while health is low, turn aside when steering moves nothing. Joystick vectors: x is world +x, y is world +z (the joystick's mapping).
#pragma once
#include <string>
#include <vector>

#include "app/autopilot/ScreenConfig.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace autopilot {

struct FightView {
  engine::Vector3 monster;
  std::vector<engine::Vector3> enemies;
  float health = 1.f;     // 0..1
  engine::Vector3 home;   // where the monster entered the level
  std::vector<float> enemyRadii;  // ground radius of each enemy (missing: 0); ranges count from its edge
  std::vector<std::string> enemyKinds;  // the enemy component's type name of each enemy ("" when unknown)
  std::vector<engine::Vector3> pickups, crates;  // things to walk into / break (PickupSeeker)
  std::vector<engine::Vector3> powerups;         // the pick-ups that are power-ups
};

struct FightCommand {
  enum class Why { Idle, Approach, Attack, Dodge, Unstick, Pickup };
  bool move = false;
  engine::Vector2 stick;  // unit length while moving
  Why why = Why::Idle;
};

// Ground direction from `from` to `to` as a unit joystick vector (zero when they meet).
engine::Vector2 StickToward(const engine::Vector3& from, const engine::Vector3& to, bool invert = false);
// Away from the threats within `radius` (closer ones weigh more), bent back towards `home` once further
// than `homeRadius` from it.
engine::Vector2 FleeDirection(const engine::Vector3& at, const std::vector<engine::Vector3>& threats, float radius,
                              const engine::Vector3& home, float homeRadius);
// Where the finger goes for `stick` when it went down at `anchorPx`.
engine::Vector2 FingerPoint(engine::Vector2 anchorPx, engine::Vector2 stick, float radiusPx);

class FightBrain {
 public:
  explicit FightBrain(const Tactics& tactics) : t_(tactics) {}
  // One decision; `now` is in seconds and only grows.
  FightCommand Decide(const FightView& view, double now);
  void Reset();
  bool dodging() const { return dodging_; }

 private:
  Tactics t_;
  bool dodging_ = false;
  bool backingOff_ = false;  // a short step back from an enemy too close, not a flight for health
  double noBackOffUntil_ = 0;
  double dodgeUntil_ = 0;
  bool moving_ = false;
  engine::Vector3 progressFrom_;
  double progressSince_ = 0;
  double unstickUntil_ = -1;
  engine::Vector2 unstickDir_;
  int unstickSide_ = 1;

  FightCommand Steer(engine::Vector2 dir, FightCommand::Why why, const FightView& view, double now);
};

}  // namespace autopilot
