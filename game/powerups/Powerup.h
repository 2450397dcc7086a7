// A pick-up lying in a level. When the monster walks into its trigger it hides, plays its pick-up effect and
// haptic, and takes effect: at once (duration 0) or for `duration` seconds, registered with the
// PowerupsManager, which shows its countdown bar above the monster and may queue it behind another one.
// Each kind derives from it and adds or undoes its own effect.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "game/powerups/PowerupType.h"

class PowerUpBarController;
class StickmanDefender;

// API
//   PickPowerup(fighter)     taken by the monster (the trigger calls it)
//   ApplyEffects()           the effect starts (wear particles first); kinds add their own
//   StopEffects()            the effect ends: entry and bar removed, worn particles gone, object off
//   TimeControl()            one frame of the countdown while active
//   SpawnPickEffects()       the pick-up effect at the visible object
//   ApplyPowerbarColor()     the bar's colour unless powerbarColor is transparent black
//   applied()                ApplyEffects ran and StopEffects has not undone it
class Powerup : public engine::Behaviour {
  ENGINE_COMPONENT(Powerup, engine::Behaviour)
 public:
  PowerupType powerType = PowerupType::VELOCITY;
  float duration = 0.f;  // 0 or less: instant, never registered with the manager
  engine::Ref<engine::GameObject> pickObject;
  float currentTime = 0.f;
  engine::Ref<StickmanDefender> character;
  engine::Ref<engine::GameObject> onPickUpParticles;
  engine::Ref<engine::GameObject> powerParticles;
  engine::Ref<engine::GameObject> instatiatedParticles;
  bool isInQueue = false;
  bool alreadyActivated = false;
  engine::Ref<PowerUpBarController> assignedPowerBar;
  engine::Color powerbarColor = engine::Color(0.f, 0.f, 0.f, 0.f);

  void Update() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnDestroy() override;

  void PickPowerup(StickmanDefender* fighter);
  void SpawnPickEffects();
  virtual void ApplyEffects();
  virtual void InstantiateWearParticles();
  void TimeControl();
  virtual void StopEffects();
  void ApplyPowerbarColor();
  bool timed() const { return duration > 0.f; }
  bool applied() const { return applied_; }

 protected:
  // The base stop: out of the manager's list, worn particles destroyed. Kinds undo their effect only when
  // applied() (a queued power-up stopped at the level's end never took effect).
  void BaseStop();
  // Switches the pick-up object off (its countdown ends with it).
  void Deactivate();
  bool applied_ = false;

 private:
  bool stopped_ = false;
};
