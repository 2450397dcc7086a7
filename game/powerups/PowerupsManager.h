// The scene's power-up manager: the list of timed power-ups that were picked, a countdown bar for each
// above the monster (on top of a health bar fitted to the drawing, else under the health bar), the HUD entries, the queue that lets only
// one timed power-up run at a time when queuing is on, and the stop of every power-up at the level's end.
#pragma once
#include <string>
#include <vector>

#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/powerups/ActivePowerup.h"
#include "game/powerups/PowerupIcon.h"

namespace engine {
class Transform;
}
class HealthBarController;
class Powerup;
class PowerUpBarController;
class StickmanDefender;

// API
//   static get()                    the scene's manager, found on first use
//   AddPowerup(p) -> queued         bar above the monster, HUD entry, list entry; true when it must wait
//   RemoveActivePowerup(p)          its entry and bar go; with queuing the next one starts
//   RemoveAllPowerups()             the level's end: every power-up stops, none starts
//   character()                     the monster in play
//   static TypeToImageName(type)    "PowerIcon_Velocity"... ("PowerIcon_Default" for kinds without an icon)
//   FindIcon(type)                  the icon resource of a type, or the default one; null when neither
class PowerupsManager : public engine::Behaviour {
  ENGINE_COMPONENT(PowerupsManager, engine::Behaviour)
 public:
  static constexpr float kBarMoveSeconds = 0.15f;
  static constexpr const char* kDefaultIconName = "PowerIcon_Default";
  static constexpr const char* kBarIconPath = "Icon/Glyph";

  static PowerupsManager* get();
  static std::string TypeToImageName(PowerupType type);

  std::vector<PowerupIcon> powerupIcons;
  std::vector<ActivePowerup> activePowersList;
  std::vector<engine::Ref<PowerUpBarController>> activePowerBars;
  engine::Ref<PowerUpBarController> powerBarPrefab;
  engine::Ref<engine::Transform> healthBarTransform;
  float barsSpacing = 0.5f;
  bool powerupQueuing = false;
  bool isEndGame = false;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  bool AddPowerup(Powerup* powerUp);
  void RemoveActivePowerup(Powerup* powerUp);
  void RemoveAllPowerups();
  StickmanDefender* character() const;
  const PowerupIcon* FindIcon(PowerupType type) const;

 private:
  engine::Subscription endLink_;
  bool healthBaseKnown_ = false;
  engine::Vector3 healthBaseOffset_;

  HealthBarController* HealthBar();
  engine::Transform* FittedHealthBar();
  engine::Vector3 BarsOrigin(StickmanDefender* monster);
  void RedistributeBars();
  static void ShowIconOnBar(PowerUpBarController* bar, const PowerupIcon* icon);
};
