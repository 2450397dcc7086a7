/*
 * Runs a timed offer: OnEnable starts the countdown, Update drains it, and the popup ends either
 * in ClosePopup, which loses the level, or in a granted video, which revives the monster or skips
 * the level. While a video is pending, activeCountdown holds the clock still and videoAsked_ turns
 * further presses away. Both endings go through Hide before the game or the HUD is told.
 */
#include "game/meta/SaveMePopupController.h"

#include "engine/content/Fields.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/meta/VideoOffer.h"
#include "game/ui/UIManager.h"
#include "game/studio/AutoLocalizedText.h"

ENGINE_DEFINE_COMPONENT(SaveMePopupController) {
  f.Field("tittleText", &SaveMePopupController::tittleText)
      .Field("countdownText", &SaveMePopupController::countdownText)
      .Field("videoLabel", &SaveMePopupController::videoLabel)
      .Field("countdown", &SaveMePopupController::countdown)
      .Field("tittleBackgroundImage", &SaveMePopupController::tittleBackgroundImage)
      .Field("mainBackgroundImage", &SaveMePopupController::mainBackgroundImage)
      .Field("dotsCircleImage", &SaveMePopupController::dotsCircleImage)
      .Field("skipTittleColor", &SaveMePopupController::skipTittleColor)
      .Field("skipmainBGColor", &SaveMePopupController::skipmainBGColor)
      .Field("skipDotsCircleColor", &SaveMePopupController::skipDotsCircleColor)
      .Field("skipVideoLabel", &SaveMePopupController::skipVideoLabel)
      .Field("minTimesToSkip", &SaveMePopupController::minTimesToSkip)
      .Method("OnViewVideoPress", &SaveMePopupController::OnViewVideoPress)
      .Method("OnViewVideo", &SaveMePopupController::OnViewVideo)
      .Method("ClosePopup", &SaveMePopupController::ClosePopup);
}

// With minTimesToSkip at 2, the first showing counts 1 and offers a revival; the second counts 2,
// sets isSkipGameMode and puts the count back to 0. The mode is not cleared here, so later
// showings of this component keep the skip offer.
void SaveMePopupController::OnEnable() {
  currentTime = static_cast<float>(countdown);
  activeCountdown = true;
  videoAsked_ = false;
  if (++currentShowtime >= minTimesToSkip) {
    isSkipGameMode = true;
    currentShowtime = 0;
  }
  if (isSkipGameMode) {
    ZelvoGames::AutoLocalizedText::Show(tittleText.get(), "SKIP_LEVEL", {}, kSkipTitle);
    ZelvoGames::AutoLocalizedText::Show(videoLabel.get(), skipVideoLabel, {}, skipVideoLabel);
    if (tittleBackgroundImage) tittleBackgroundImage->color = skipTittleColor;
    if (mainBackgroundImage) mainBackgroundImage->color = skipmainBGColor;
    if (dotsCircleImage) dotsCircleImage->color = skipDotsCircleColor;
  }
  ShowSeconds();
}

// The cast drops the fraction: 4.98 shows 4, and 0.4 already shows 0 while the popup is still
// open.
void SaveMePopupController::ShowSeconds() {
  if (countdownText) countdownText->text = std::to_string(static_cast<int>(currentTime > 0.f ? currentTime : 0.f));
}

void SaveMePopupController::Update() {
  if (!activeCountdown) return;
  currentTime -= engine::Time::deltaTime();
  ShowSeconds();
  if (currentTime <= 0.f) ClosePopup();
}

void SaveMePopupController::OnViewVideoPress() {
  // Without the ad SDK a request is granted at once, so the offer is always there to take.
  if (videoAsked_ || !VideoOffer::Ready()) return;
  // Both flags are set before the request because the answer may come inside Request itself; set
  // afterwards, they would overwrite what OnViewVideo had just decided.
  videoAsked_ = true;
  activeCountdown = false;
  // The answer may also come much later, so the callback holds a Ref and does nothing if the popup
  // is gone by then.
  engine::Ref<SaveMePopupController> self(this);
  VideoOffer::Request([self](bool ok) {
    if (self) self->OnViewVideo(ok);
  }, false);
}

void SaveMePopupController::OnViewVideo(bool success) {
  videoAsked_ = false;
  if (!success) {
    // currentTime was left alone, so a countdown stopped at 2.3 goes on from 2.3.
    activeCountdown = true;
    return;
  }
  const bool skip = isSkipGameMode;
  Hide();
  UIManager* hud = UIManager::get();
  if (skip) {
    if (hud)
      hud->OnSuccessfulSkipVideo();
    else if (GameManager* gm = GameManager::get())
      gm->GoToNextLevel(false);
  } else if (hud) {
    hud->OnSuccessfulSaveMeVideo();
  }
}

void SaveMePopupController::Hide() {
  activeCountdown = false;
  currentTime = static_cast<float>(countdown);
  gameObject()->SetActive(false);
}

void SaveMePopupController::ClosePopup() {
  Hide();
  if (GameManager* gm = GameManager::get()) gm->EndGame(false);
}
