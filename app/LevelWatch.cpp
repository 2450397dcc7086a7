/*
 * Poll compares the current game manager with the one it saw last and reports at most one event
 * per call. The marks read the game's state at the moment they are called, so they belong right
 * after the Poll that gave the event.
 */
#include "app/LevelWatch.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Prefs.h"
#include "flow/GameManager.h"
#include "flow/GameStateHash.h"
#include "ui/LevelProgressView.h"

LevelWatch::Event LevelWatch::Poll() {
  GameManager* gm = GameManager::get();
  if (!gm) return Event::None;
  if (gm->GetInstanceID() != manager_) {
    manager_ = gm->GetInstanceID();
    // Taken over as found: a manager first seen with its game already ended gives Started and no
    // Ended later.
    ended_ = gm->gameEnded;
    return Event::Started;
  }
  if (!ended_ && gm->gameEnded) {
    ended_ = true;
    return Event::Ended;
  }
  return Event::None;
}

nlohmann::json LevelWatch::StartMark() const {
  return {{"event", "start"}, {"shown", GameManager::ShownLevel()}, {"slot", GameManager::LevelSlot()}};
}

nlohmann::json LevelWatch::EndMark() const {
  GameManager* gm = GameManager::get();
  const auto* progress = engine::GameObject::FindObjectOfType<LevelProgressView>();
  return {{"event", "end"},
          {"shown", GameManager::ShownLevel()},
          {"slot", GameManager::LevelSlot()},
          {"result", gm && gm->levelWon ? "win" : "loss"},
          {"coins", engine::Prefs::GetInt("Coins", 0)},
          {"kills", progress ? progress->killed() : 0},
          {"hash", GameStateHash::Now().hex()}};
}
