// Feeds the HUD's score bar with the level's progress: the share of the level's enemies beaten so far, and the
// count of those still to beat. The bar grows in when the fight starts.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

class ProgressBarController;
class StickmanEnemy;

// API
//   killed()            enemies of this level dead so far
//   LevelEnemies()      every enemy the level holds: planned at its spawn points, or more if more came
//   Progress()          killed / LevelEnemies(), 0 with none
class LevelProgressView : public engine::Behaviour {
  ENGINE_COMPONENT(LevelProgressView, engine::Behaviour)
 public:
  engine::Ref<ProgressBarController> bar;  // empty: the one on this object

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  int killed() const { return killed_; }
  int LevelEnemies() const;
  float Progress() const;

 private:
  int killed_ = 0;
  int shownLeft_ = -1;
  // The spawn points' planned count, counted once per level: searching the scene every frame costs more than
  // the rest of a crowded frame.
  mutable int planned_ = 0;
  mutable const void* plannedFor_ = nullptr;  // the level it was counted for; null: not counted
  engine::Subscription onStart_, onDie_;
};
