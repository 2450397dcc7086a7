// The autopilot's detours for things to pick up and break: when no enemy is near the monster or the thing (a
// crate, where it stands a while, wants them further off), walk into the nearest power-up or coin, or stand
// by a crate until the monster's own attack breaks it.
// Pick-ups are trigger colliders on the pick-up layer; crates are solid colliders on the crate layer.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
}

namespace autopilot {

struct PickupRules {
  std::string pickupLayer = "Pickup";     // power-ups and coins lying in the level
  std::string crateLayer = "Destroyable";  // crates, targets and boxes the monster breaks by attacking
  float safeRadius = 5.f;   // no enemy's edge within this of the monster, nor within 0.7 of it of the thing
  float reach = 14.f;       // things further than this from the monster are left alone
  float crateStand = 2.6f;  // stand this close to a crate: the monster aims at it when no enemy is in range
  float crateSafeRadius = 8.f;  // standing still by a crate takes longer: enemies must be further off
  float minHealth = 0.3f;   // below this health fraction only power-ups are worth a detour
  std::string powerupChild = "Pick";  // a pick-up with a child of this name is a power-up (not a coin)
};

struct PickupGoal {
  engine::Vector3 at;
  bool crate = false;  // reached when within crateStand (stand still there); else walked into
};

// The thing worth a detour now, if any: the nearest safe pick-up, else the nearest safe crate.
std::optional<PickupGoal> ChoosePickup(const PickupRules& rules, const engine::Vector3& monster,
                                       const std::vector<engine::Vector3>& enemies,
                                       const std::vector<float>& enemyRadii, float health,
                                       const std::vector<engine::Vector3>& pickups,
                                       const std::vector<engine::Vector3>& crates);

// The scene's untaken pick-ups (an enabled trigger on the layer, not riding on the monster) and crates (an
// enabled solid collider on the layer) within `rules.reach` of the monster.
std::vector<engine::Vector3> FindPickups(const PickupRules& rules, const engine::GameObject* monster);
// The untaken pick-ups among them that are power-ups.
std::vector<engine::Vector3> FindPowerups(const PickupRules& rules, const engine::GameObject* monster);
std::vector<engine::Vector3> FindCrates(const PickupRules& rules, const engine::GameObject* monster);

}  // namespace autopilot
