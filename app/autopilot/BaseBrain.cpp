/*
 * Turns one BaseView into one BaseCommand by a fixed order of cases: a near enemy, an unfinished
 * plot, a goal, nothing left. No state is kept between calls, so gathering or building is chosen
 * afresh from the bag and the nearest plot.
 */
#include "app/autopilot/BaseBrain.h"

#include <limits>

namespace autopilot {

using engine::Vector3;

namespace {
float Ground(const Vector3& a, const Vector3& b) { return engine::Vector2(a.x - b.x, a.z - b.z).magnitude(); }

// Null when no site has a count above 0, which Decide reads as piles empty or plots built. The
// result points into the caller's vector.
const BaseSite* Nearest(const std::vector<BaseSite>& sites, const Vector3& from) {
  const BaseSite* best = nullptr;
  float d = std::numeric_limits<float>::max();
  for (const BaseSite& s : sites)
    if (s.count > 0 && Ground(s.at, from) < d) d = Ground(s.at, from), best = &s;
  return best;
}
}  // namespace

BaseCommand BaseBrain::GoTo(const BaseView& view, Vector3 at, BaseCommand::Why why) const {
  BaseCommand c;
  c.kind = Ground(view.monster, at) <= t_.arriveRadius ? BaseCommand::Kind::Stand : BaseCommand::Kind::Walk;
  c.target = at;
  c.why = why;
  return c;
}

BaseCommand BaseBrain::Decide(const BaseView& view) const {
  if (view.nearestEnemy <= t_.fightRadius) return {BaseCommand::Kind::Fight, {}, BaseCommand::Why::Enemies};
  const BaseSite* plot = Nearest(view.plots, view.monster);
  if (plot) {
    const BaseSite* pile = Nearest(view.piles, view.monster);
    // With 3 carried and 5 needed, a stocked pile comes first; with the piles empty, the 3 are
    // delivered anyway.
    const bool enough = view.carried >= plot->count;
    if (!enough && pile) return GoTo(view, pile->at, BaseCommand::Why::Gather);
    if (view.carried > 0) return GoTo(view, plot->at, BaseCommand::Why::Build);
    return {BaseCommand::Kind::Fight, {}, BaseCommand::Why::Done};
  }
  if (!view.goals.empty()) {
    const Vector3* goal = &view.goals.front();
    for (const Vector3& g : view.goals)
      if (Ground(g, view.monster) < Ground(*goal, view.monster)) goal = &g;
    return GoTo(view, *goal, BaseCommand::Why::Goal);
  }
  return {BaseCommand::Kind::Fight, {}, BaseCommand::Why::Done};
}

}  // namespace autopilot
