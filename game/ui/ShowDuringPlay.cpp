/*
 * Switches a list of objects on at game start and off when results are shown, both through
 * SetShown.
 */
#include "game/ui/ShowDuringPlay.h"

#include "engine/content/Fields.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelLoopLinks.h"

ENGINE_DEFINE_COMPONENT(ShowDuringPlay) {
  f.Field("shownDuringPlay", &ShowDuringPlay::shownDuringPlay).Method("SetShown", &ShowDuringPlay::SetShown);
}

void ShowDuringPlay::Start() {
  GameManager* gm = GameManager::get();
  // Sets the right state even if play began before this Start; without a GameManager the group is
  // hidden.
  SetShown(gm && gm->currentState == GameState::Playing);
  if (gm) onGameStart_ = gm->OnGameStart.Subscribe([this] { SetShown(true); });
  onResults_ = LevelLoopLinks::get().showResults.Subscribe([this](bool) { SetShown(false); });
}

void ShowDuringPlay::SetShown(bool shown) {
  for (auto& go : shownDuringPlay)
    if (go) go->SetActive(shown);
}
