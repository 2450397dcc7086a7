// What the autopilot looks for and how it plays, read from content/autopilot/screens.json: the paths of the
// controls of each screen, the layers of the monster and the enemies, the preference keys it reads, fight
// tactics and per-screen timeouts. A renamed button is a change of that file, not of the code.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/autopilot/PickupSeeker.h"
#include "app/autopilot/BaseBrain.h"
#include "engine/math/Vector2.h"

namespace autopilot {

// Tactics against one enemy kind (by its component's type name).
struct KindTactic {
  float keepAway = 0.f;   // flee it while it is nearer than this (centre to centre); 0: never
  float standAt = 0.f;    // it is rooted: stand this far from its centre to attack it; 0: it walks
  bool diagonal = false;  // stand on its diagonals (it fires along its axes)
};

struct Tactics {
  float standRange = 3.f;       // stand still (and so attack) when the nearest enemy is this close
  float dodgeHealth = 0.4f;     // health fraction under which close enemies are fled
  float resumeHealth = 0.75f;   // ... until it is back above this (or nobody is close)
  float dangerRadius = 2.2f;    // an enemy this close is a threat while health is low
  float dodgeSeconds = 1.2f;    // a dodge runs at least this long
  float keepAway = 0.f;         // whatever the health, an enemy this close makes the monster step back...
  float backOffSeconds = 0.3f;  // ... for this long (0 keepAway: never)
  float attackWindow = 0.8f;    // after a step back it stands at least this long, so that an attack lands
  float homeRadius = 7.f;       // a dodge bends back towards where the monster entered beyond this
  float stuckSeconds = 1.f;     // steering that moves nothing this long turns aside
  float joystickRadiusPx = 90.f;
  std::vector<engine::Vector2> joystickAnchors{{0.5f, 0.3f}};  // viewport points where the finger goes down
  bool invertControls = false;
  std::map<std::string, KindTactic> kinds;
  PickupRules pickups;  // detours for power-ups, coins and crates
};

// Where the base-building levels' sites are: objects by tag, and what on them tells their state.
struct BaseConfig {
  std::string pileTag = "ResourcePile", pileStock = "Box";  // a pile's stock: its active children there
  std::string plotTag = "BuildPlot", plotCount = "Display/Count";  // a plot's pieces still needed: that text
  std::string goalTag = "FinishLine";
  // A sniping tower: its tag, the child where the monster stands to be offered the climb, how far a tick moves
  // the aiming finger towards the enemy's distance from the crosshair, and how long without enemies on screen
  // before coming down.
  std::string towerTag = "SnipingTower", towerZone = "Zone";
  float aimGain = 0.5f;
  float leaveTowerSeconds = 1.5f;
  BaseTactics tactics;
};

struct ScreenConfig {
  int gameSceneIndex = 1;
  std::string coinsKey, shownLevelKey, slotKey;
  std::map<std::string, std::vector<std::string>> controls;  // logical name -> candidate paths
  std::vector<std::string> premadeWeapons;
  bool pickPremadeWeapon = true;  // where ready-made weapons are offered: pick one (else draw the weapon shape)
  std::vector<std::string> popups;  // controls tapped whenever they take a tap (a chest's close, "no thanks")
  std::string monsterLayer, monsterHealthBar;
  float parkedBeyond = 100.f;  // a monster further than this from the origin is parked (kept for later)
  std::string enemyLayer;
  float enemySearchRadius = 200.f;
  std::vector<std::string> shapes;  // monster drawings, one per level in turn
  std::string weaponShape;
  Tactics tactics;
  BaseConfig base;
  int settleFrames = 8;        // a control's rectangle must hold still this long before it is touched
  float strokeStepPx = 10.f;
  float midFightSeconds = 5.f;
  float retrySeconds = 2.5f;   // a press that changed nothing is repeated after this
  std::map<std::string, float> timeouts;  // screen name -> seconds

  // The controls every screen needs; Parse refuses a file that lacks one.
  static const std::vector<std::string>& RequiredControls();
  static std::optional<ScreenConfig> Parse(const std::string& text, std::string* error);
  static std::optional<ScreenConfig> Load(const std::string& path, std::string* error);

  const std::vector<std::string>& Paths(const std::string& control) const;
  float Timeout(const std::string& screen) const;  // 60 s for a screen the file does not name
};

}  // namespace autopilot
