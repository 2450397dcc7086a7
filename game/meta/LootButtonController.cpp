/*
 * Answers the coins-button interface with a payout, a start point for the coins and a way to stop
 * further taps; with no button beneath it, disabling does nothing.
 */
#include "game/meta/LootButtonController.h"

#include "engine/content/Fields.h"
#include "engine/ui/Button.h"
#include "game/common/Shown.h"

ENGINE_DEFINE_COMPONENT(LootButtonController) {
  f.Field("totalMoney", &LootButtonController::totalMoney).Field("moneyPosition", &LootButtonController::moneyPosition);
}

engine::Transform* LootButtonController::GetCoinPosition() {
  SetShown(moneyPosition, false);
  return transform();
}

void LootButtonController::DisableButton() {
  if (auto* button = gameObject()->GetComponentInChildren<engine::Button>(true)) button->interactable = false;
}
