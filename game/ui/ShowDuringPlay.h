// Keeps a group of HUD objects hidden until the level's play starts (tap to start) and hides them again when
// the results come, so level-specific counters and goals never cover the drawing screen or the results.
#pragma once
#include <vector>

#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class ShowDuringPlay : public engine::Behaviour {
  ENGINE_COMPONENT(ShowDuringPlay, engine::Behaviour)
 public:
  std::vector<engine::Ref<engine::GameObject>> shownDuringPlay;

  void Start() override;
  void SetShown(bool shown);

 private:
  engine::Subscription onGameStart_, onResults_;
};
