// What the autopilot can see of the running game, read through the engine only: UI controls found by the
// paths of the screen file and their rectangles on screen, whether a tap would reach them, the monster in
// play, the enemies around it, the monster's health bar and the HUD's texts. Nothing here changes the scene.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/autopilot/ScreenConfig.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
}

namespace autopilot {

// The first object matching one of `paths`: a path's first segment names any object of the loaded scenes
// (so the path need not start at a root), the rest is the child path below it. Inactive objects count.
engine::GameObject* FindByPaths(const std::vector<std::string>& paths);

// The screen rectangle of a UI object (pixels, origin bottom left), through its canvas's camera; none for an
// object without a RectTransform.
std::optional<engine::Rect> ScreenRectOf(const engine::GameObject* go);

// True when a press at `screenPoint` reaches `go`: it is active, interactable if it is a control, and it (or
// one of its children) is the top UI object there.
bool TapReaches(const engine::GameObject* go, engine::Vector2 screenPoint);

// A point where a tap reaches `go`: its rectangle's centre, else the nearest point of a 5 x 5 grid over it.
std::optional<engine::Vector2> TapPointOf(const engine::GameObject* go);

// True when some UI object takes a press at the point.
bool UiAt(engine::Vector2 screenPoint);

class SceneProbe {
 public:
  explicit SceneProbe(const ScreenConfig& config) : config_(config) {}

  // The control of that logical name when it is active in the hierarchy; null otherwise.
  engine::GameObject* Shown(const std::string& control);
  // The control whatever its state (cached; looked up again once destroyed).
  engine::GameObject* Control(const std::string& control);
  // Where a tap reaches the control (TapPointOf), trying each candidate path in turn.
  std::optional<engine::Vector2> TapPoint(const std::string& control);
  std::string TextOf(const std::string& control);

  // The monster in play: on the monster layer, moved by physics (not the kinematic one being drawn on), not
  // parked far away for the next level.
  engine::GameObject* Monster();
  // Roots of the enemies (their topmost ancestor on the enemy layer) within the search radius of `around`.
  // The type name of the enemy component on an enemy root (its kind), "" when none.
  static std::string EnemyKind(const engine::GameObject* enemy);
  std::vector<engine::GameObject*> Enemies(const engine::Vector3& around) const;
  // The monster's health fraction: its own bar, else the HUD bar when shown; 1 without either.
  float MonsterHealth(engine::GameObject* monster);

  // Once per autopilot tick: paces the searches for controls that are not there yet.
  void Tick() { ++ticks_; }
  // Drops every cached lookup (a scene reload).
  void Forget();

 private:
  const ScreenConfig& config_;
  std::map<std::string, engine::Ref<engine::GameObject>> cache_;
  std::map<std::string, int> missSince_;  // throttles searches for controls not there yet
  engine::Ref<engine::GameObject> monster_;
  int ticks_ = 0;
  int monsterMissTick_ = -1000;

  bool InPlay(const engine::GameObject* go) const;
};

}  // namespace autopilot
