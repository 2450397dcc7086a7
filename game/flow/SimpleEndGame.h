// Ends the level from a level event, at once or after `delay` seconds of game time.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"

class SimpleEndGame : public engine::Behaviour {
  ENGINE_COMPONENT(SimpleEndGame, engine::Behaviour)
 public:
  float delay = 0.f;

  void OnEndGame(bool win);
  void OnDelayedEndGame(bool win);

 private:
  engine::Routine EndAfterDelay(bool win);
};
