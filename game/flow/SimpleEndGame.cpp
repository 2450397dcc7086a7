/*
 * Passes a win or loss to the GameManager. The delayed path waits in a routine and then makes the
 * same OnEndGame call, so the manager is looked up after the wait.
 */
#include "game/flow/SimpleEndGame.h"

#include "engine/content/Fields.h"
#include "game/flow/GameManager.h"

ENGINE_DEFINE_COMPONENT(SimpleEndGame) {
  f.Field("delay", &SimpleEndGame::delay)
      .Method("OnEndGame", &SimpleEndGame::OnEndGame)
      .Method("OnDelayedEndGame", &SimpleEndGame::OnDelayedEndGame);
}

void SimpleEndGame::OnEndGame(bool win) {
  if (GameManager* gm = GameManager::get()) gm->EndGame(win);
}

void SimpleEndGame::OnDelayedEndGame(bool win) { StartRoutine(EndAfterDelay(win)); }

engine::Routine SimpleEndGame::EndAfterDelay(bool win) {
  co_await engine::Wait::Seconds(delay);
  OnEndGame(win);
}
