// The fight tactics that depend on an enemy's kind: flee bombs (and plants one passes) before they are close
// enough to blast or bite, and take a stand against enemies rooted to the spot just inside the monster's reach:
// out of a plant's bite, on a shooter's diagonal where its sweeping volleys never go.
#pragma once
#include <optional>

#include "app/autopilot/FightBrain.h"

namespace autopilot {

struct KindAdvice {
  bool move = false;
  engine::Vector2 stick;  // unit length while moving
};

class ThreatAvoidance {
 public:
  // The kind-specific command for this view, or nothing when the general tactics should decide.
  static std::optional<KindAdvice> Decide(const FightView& view, const Tactics& tactics);
  // Where to stand against a rooted enemy at `enemy` for a monster at `monster`.
  static engine::Vector3 StandPoint(const engine::Vector3& monster, const engine::Vector3& enemy,
                                    const KindTactic& kind);
};

}  // namespace autopilot
