/*
 * Shows and hides the two buttons for entering and leaving a sniping tower, and passes their
 * clicks to the tower last given. Both Show methods store that tower in currentSnippingTower, the
 * state the click handlers share. ShowButton and HideButton scale between zero and the button's
 * own size, and each must leave that size readable for the next call.
 */
#include "game/ui/TowerGUIController.h"

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneSingleton.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "game/base/SnippingTowerController.h"

ENGINE_DEFINE_COMPONENT(TowerGUIController) {
  f.Field("enterButton", &TowerGUIController::enterButton)
      .Field("exitButton", &TowerGUIController::exitButton)
      .Method("HideEnterButton", &TowerGUIController::HideEnterButton)
      .Method("HideExitButton", &TowerGUIController::HideExitButton)
      .Method("EnterSnippingTower", &TowerGUIController::EnterSnippingTower)
      .Method("ExitSnippingTower", &TowerGUIController::ExitSnippingTower);
}

TowerGUIController* TowerGUIController::get() { return engine::SceneSingleton<TowerGUIController>::Get(); }

void TowerGUIController::Awake() { engine::SceneSingleton<TowerGUIController>::Set(this); }

void TowerGUIController::OnDestroy() { engine::SceneSingleton<TowerGUIController>::Clear(this); }

void TowerGUIController::ShowEnterButton(SnippingTowerController* snippingTowerController) {
  // Stored before the button check, so EnterSnippingTower reaches this tower even when no button
  // is set.
  currentSnippingTower = snippingTowerController;
  if (!enterButton) return;
  // The button climbs this tower only: every earlier listener goes.
  enterButton->onClick.RemoveAllListeners();
  // Subscribed after the clearing above, so one click calls the handler once however often the
  // button has been shown.
  enterClick_ = enterButton->onClick.Subscribe([this] { EnterSnippingTower(); });
  ShowButton(enterButton.get());
}

void TowerGUIController::HideEnterButton() { HideButton(enterButton.get()); }

// Works as ShowEnterButton does, and replaces the same current tower.
void TowerGUIController::ShowExitButton(SnippingTowerController* snippingTowerController) {
  currentSnippingTower = snippingTowerController;
  if (!exitButton) return;
  exitButton->onClick.RemoveAllListeners();
  exitClick_ = exitButton->onClick.Subscribe([this] { ExitSnippingTower(); });
  ShowButton(exitButton.get());
}

void TowerGUIController::HideExitButton() { HideButton(exitButton.get()); }

// Does nothing until a tower has been given, or once the reference is empty.
void TowerGUIController::EnterSnippingTower() {
  if (currentSnippingTower) currentSnippingTower->SetCharacterSnipping();
}

void TowerGUIController::ExitSnippingTower() {
  if (currentSnippingTower) currentSnippingTower->SetCharacterToGround();
}

void TowerGUIController::ShowButton(engine::Button* button) {
  if (!button) return;
  engine::Transform* t = button->transform();
  // A running tween is finished first, because the scale is read below as the button's full size.
  // Cut off halfway at 0.4, it would make 0.4 the new full size. This also has to come before
  // SetActive(true), as the end of a hide switches the object off.
  engine::Tweens::Kill(t, true);
  button->gameObject()->SetActive(true);
  const engine::Vector3 own = t->localScale();
  t->setLocalScale(engine::Vector3::zero());
  engine::Tweens::Scale(t, own, kButtonSeconds).SetEase(engine::Ease::InOutSine);
}

// Shrinks the button and switches it off only when the tween ends, so it stays active while it
// shrinks.
void TowerGUIController::HideButton(engine::Button* button) {
  if (!button) return;
  engine::Transform* t = button->transform();
  engine::Tweens::Kill(t, true);
  const engine::Vector3 own = t->localScale();
  engine::Ref<engine::GameObject> go(button->gameObject());
  engine::Ref<engine::Transform> ref(t);
  engine::Tweens::Scale(t, engine::Vector3::zero(), kButtonSeconds)
      .SetEase(engine::Ease::InOutSine)
      .OnComplete([go, ref, own] {
        // The object is switched off before its size is restored, so the full-size button doesn't
        // flash up. The next ShowButton needs that size, since it reads the scale as its goal and
        // would otherwise grow from zero to zero.
        if (go) go->SetActive(false);
        if (ref) ref->setLocalScale(own);
      });
}
