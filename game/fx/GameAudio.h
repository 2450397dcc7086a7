// The game scene's sound settings and music: applies the player's sound and music preferences the frame they
// change, plays the track of the level's kind (normal, bonus, boss) and gives every button tap its sound.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

// API
//   LevelKind()         "boss", "bonus" or "normal" for the current level ("normal" with none)
//   ApplyPreferences()  reads "SoundOn" and "MusicOn" (1 on, 0 off) into the audio service
class GameAudio : public engine::Behaviour {
  ENGINE_COMPONENT(GameAudio, engine::Behaviour)
 public:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  static const char* LevelKind();
  static void ApplyPreferences();

 private:
  engine::Subscription taps_;
};
