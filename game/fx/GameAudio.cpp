#include "game/fx/GameAudio.h"

#include "engine/audio/Audio.h"
#include "engine/content/Fields.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Button.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelView.h"
#include "game/fx/SoundCues.h"
#include "game/studio/PrefKeys.h"

ENGINE_DEFINE_COMPONENT(GameAudio) {}

void GameAudio::Awake() {
  ApplyPreferences();
  taps_ = engine::Button::AnyClicked().Subscribe([](engine::Button*) { SoundCues::Fire("ButtonTap"); });
}

void GameAudio::OnDestroy() { taps_.Reset(); }

const char* GameAudio::LevelKind() {
  if (GameManager::IsBossLevel()) return "boss";
  const GameManager* gm = GameManager::get();
  const LevelView* level = gm ? gm->currentLevel() : nullptr;
  return level && level->IsBonusLevel() ? "bonus" : "normal";
}

void GameAudio::ApplyPreferences() {
  // Reads come from the store's copy in memory: cheap enough for every frame, so a change made anywhere (the
  // settings screen, a developer key) is heard the frame it is made.
  const bool sound = engine::Prefs::GetInt(PrefKeys::SoundOn, 1) != 0;
  const bool music = engine::Prefs::GetInt(PrefKeys::MusicOn, 1) != 0;
  if (engine::Audio::soundOn() != sound) engine::Audio::SetSoundOn(sound);
  if (engine::Audio::musicOn() != music) engine::Audio::SetMusicOn(music);
}

void GameAudio::Update() {
  ApplyPreferences();
  engine::Audio::PlayMusic(SoundCues::MusicFor(LevelKind()));
}
