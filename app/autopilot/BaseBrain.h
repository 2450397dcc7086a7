// The autopilot's base-building tactics, free of the engine's scene: walk to a rock pile that still has stock
// and stand in it until the bag holds what the nearest unfinished plot needs (or the piles are empty), carry it
// to the plot and stand there until it takes them, then walk to the level's goal (a finish line) once every
// plot is built. Enemies close by, or nothing left to do, hand the decision to the fight tactics.
#pragma once
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace autopilot {

struct BaseTactics {
  float fightRadius = 6.f;    // an enemy this close is fought first
  float arriveRadius = 0.5f;  // near enough to a pile, plot or goal to stand in it
};

struct BaseSite {
  engine::Vector3 at;
  int count = 0;  // a pile: pieces left (0 when empty); a plot: pieces still needed
};

struct BaseView {
  engine::Vector3 monster;
  std::vector<BaseSite> piles, plots;
  std::vector<engine::Vector3> goals;  // finish lines, walked to once every plot is built
  int carried = 0;                     // pieces in the bag
  float nearestEnemy = 1e9f;           // ground distance
};

struct BaseCommand {
  enum class Kind { Fight, Walk, Stand };
  Kind kind = Kind::Fight;
  engine::Vector3 target;
  enum class Why { Enemies, Gather, Build, Goal, Done } why = Why::Done;
};

class BaseBrain {
 public:
  explicit BaseBrain(const BaseTactics& tactics) : t_(tactics) {}
  BaseCommand Decide(const BaseView& view) const;

 private:
  BaseTactics t_;
  BaseCommand GoTo(const BaseView& view, engine::Vector3 at, BaseCommand::Why why) const;
};

}  // namespace autopilot
