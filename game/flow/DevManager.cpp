/*
 * Connects the panel's controls to the game's shared state. Start copies that state into the
 * controls, and the handlers write changes back, the rig switches into class-wide statics and the
 * unlocks into stored preferences. Handlers that change such state write first and reload last, so
 * the newly loaded scene is built from the new values.
 */
#include "game/flow/DevManager.h"

#include <cstdio>
#include <string>

#include "engine/content/Fields.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/combat/ZelvoJoystick.h"
#include "game/drawing/DrawManager.h"
#include "game/flow/GameManager.h"
#include "game/shop/ShopButton.h"
#include "game/studio/AutoLocalizedText.h"
#include "game/studio/PrefKeys.h"
#include "game/ui/SwitchToggle.h"

ENGINE_DEFINE_COMPONENT(DevManager) {
  f.Field("keepRigColorToggle", &DevManager::keepRigColorToggle)
      .Field("autoRIG", &DevManager::autoRIG)
      .Field("joystick", &DevManager::joystick)
      .Field("mainPanel", &DevManager::mainPanel)
      .Field("holdTimeSlider", &DevManager::holdTimeSlider)
      .Field("holdTimeText", &DevManager::holdTimeText)
      .Field("levelLabel", &DevManager::levelLabel)
      .Method("ShowDevPanel", &DevManager::ShowDevPanel)
      .Method("N_RestartLevel", &DevManager::N_RestartLevel)
      .Method("N_NextLevel", &DevManager::N_NextLevel)
      .Method("N_PrevLevel", &DevManager::N_PrevLevel)
      .Method("OnUnlockAll", &DevManager::OnUnlockAll)
      .Method("SetRigMode", &DevManager::SetRigMode)
      .Method("SetKeepRigColor", &DevManager::SetKeepRigColor)
      .Method("SetJoystickHoldTime", &DevManager::SetJoystickHoldTime);
}

namespace {

// A paused game reloaded would stay paused: the new level loop takes the time scale it finds.
void ReloadActiveScene() {
  if (const GameManager* gm = GameManager::get()) engine::Time::setTimeScale(gm->originalTimeScale);
  if (engine::Scene* active = engine::SceneManager::GetActiveScene())
    engine::SceneManager::LoadScene(active->buildIndex());
}

}  // namespace

DevManagerStatics& DevManager::statics() { return engine::Runtime::Current()->Statics<DevManagerStatics>(); }

void DevManager::Awake() {
  // A player's build has no developer panel.
  if (!engine::Runtime::Current()->options().dev) gameObject()->SetActive(false);
}

// After the draw manager woke: it may have set the mode from the database.
void DevManager::Start() {
  const DrawManagerStatics& draw = DrawManager::statics();
  // Set silently: a notification would run the panel's handlers, and SetRigMode marks the mode as
  // chosen even when nothing changes.
  if (keepRigColorToggle) keepRigColorToggle->SetIsOnWithoutNotify(draw.keepRigColor);
  if (autoRIG) autoRIG->SetIsOnWithoutNotify(draw.currentDrawMode == DrawMode::FREE);
  if (holdTimeSlider) holdTimeSlider->setValue(GetJoystickHoldTime(), false);
  ShowHoldTime();
  if (levelLabel) levelLabel->Format({std::to_string(GameManager::ShownLevel())});
  // Flips rather than opens, so it counts on the scene being loaded with the panel closed.
  if (statics().showingPanel && mainPanel) mainPanel->SetActive(!mainPanel->activeSelf());
}

void DevManager::ShowDevPanel() {
  if (!mainPanel) return;
  mainPanel->SetActive(!mainPanel->activeSelf());
  // Start reads this after the next reload to bring the panel back.
  statics().showingPanel = mainPanel->activeSelf();
}

void DevManager::N_RestartLevel() { ReloadActiveScene(); }

void DevManager::N_NextLevel() {
  if (GameManager* gm = GameManager::get()) gm->GoToNextLevel(false);
}

void DevManager::N_PrevLevel() {
  if (GameManager* gm = GameManager::get()) gm->GoToPreviousLevel();
}

void DevManager::OnUnlockAll() {
  // Inactive buttons are included, so items not on show are unlocked as well. Items without a name
  // are passed over, as the preference key is built from the name.
  for (const ShopButton* item : engine::GameObject::FindObjectsOfType<ShopButton>(true))
    if (!item->itemName.empty()) engine::Prefs::SetInt(PrefKeys::IsItemLocked(item->itemName), 0);
  ReloadActiveScene();
}

void DevManager::SetRigMode(bool isOn) {
  DrawManagerStatics& draw = DrawManager::statics();
  const DrawMode mode = isOn ? DrawMode::FREE : DrawMode::RIGGING;
  const bool changed = mode != draw.currentDrawMode;
  draw.currentDrawMode = mode;
  // Noted even when the mode stays the same: picking the current mode is a choice too. Only a real
  // change costs a reload.
  draw.drawModeChosen = true;
  if (changed) ReloadActiveScene();
}

void DevManager::SetKeepRigColor(bool isOn) {
  DrawManagerStatics& draw = DrawManager::statics();
  const bool changed = isOn != draw.keepRigColor;
  // Written before the reload, so the scene that is built next finds it.
  draw.keepRigColor = isOn;
  if (changed) ReloadActiveScene();
}

float DevManager::GetJoystickHoldTime() const { return joystick ? joystick->GetHoldTime() : 0.f; }

void DevManager::SetJoystickHoldTime(float newTime) {
  if (joystick) joystick->SetHoldTime(newTime);
  // Reads the value back from the joystick, so the panel shows what the joystick reports, or 0.00
  // s when there is none.
  ShowHoldTime();
}

void DevManager::ShowHoldTime() {
  if (!holdTimeText) return;
  char text[16];
  // A hold time of 0.25 gives "0.25 s"; the size bound cuts a text longer than 15 characters.
  std::snprintf(text, sizeof text, "%.2f s", GetJoystickHoldTime());
  holdTimeText->text = text;
}
