/*
 * Enabling the button hides the message panel, subscribes to the sharing manager and, from the
 * first shown level on, starts a chain: the grow tween ends, the heartbeat routine starts and a
 * recording is requested. A press only asks the manager to save and share; the outcome comes back
 * through the onShared subscription and fills the message panel. Disabling drops the subscription,
 * the routine and the tween. A developer path beside this writes a still PNG and shares it, both
 * steps meeting at CapturePath.
 */
#include "game/share/ShareButtonController.h"

#include "engine/content/Fields.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Share.h"
#include "engine/render/GifRecorder.h"
#include "engine/render/Renderer.h"
#include "engine/tween/EaseNames.h"
#include "engine/tween/Tweens.h"
#include "game/flow/GameManager.h"
#include "game/rewards/RewardedButtonLook.h"
#include "game/share/GifSharingManager.h"
#include "game/studio/AutoLocalizedText.h"

ENGINE_DEFINE_COMPONENT(ShareButtonController) {
  f.Field("currentGroundDefenderCopy", &ShareButtonController::currentGroundDefenderCopy)
      .Field("shareButton", &ShareButtonController::shareButton)
      .Field("messagePanel", &ShareButtonController::messagePanel)
      .Field("savedMessage", &ShareButtonController::savedMessage)
      .Field("savedKey", &ShareButtonController::savedKey)
      .Field("failedKey", &ShareButtonController::failedKey)
      .Field("maxHeartBeatSize", &ShareButtonController::maxHeartBeatSize)
      .Field("middleHeartBeatSize", &ShareButtonController::middleHeartBeatSize)
      .Field("heartPeriod", &ShareButtonController::heartPeriod)
      .Field("heartBeatPartDuration", &ShareButtonController::heartBeatPartDuration)
      .Field("heartPartEase", &ShareButtonController::heartPartEase)
      .Method("OnShareButtonClick", &ShareButtonController::OnShareButtonClick)
      .Method("ShowButton", &ShareButtonController::ShowButton)
      .Method("SetFPS", &ShareButtonController::SetFPS)
      .Method("CustomShare", &ShareButtonController::CustomShare);
}

using engine::Debug;

// OnEnable and ShowButton overwrite the scale with zero, so the authored one is kept here as the
// target of the grow tween.
void ShareButtonController::Awake() { ownScale_ = transform()->localScale(); }

void ShareButtonController::OnEnable() {
  if (messagePanel) messagePanel->SetActive(false);
  if (GifSharingManager* gifs = GifSharingManager::get())
    shared_ = gifs->onShared.Subscribe([this](const std::string& path, bool ok) { ShowSaved(path, ok); });
  // Below the first shown level the button is only scaled to zero: the object stays active and
  // subscribed. Level 2 gives scale 0, level 3 goes through ShowButton.
  if (GameManager::ShownLevel() >= kFirstShownLevel) ShowButton();
  else transform()->setLocalScale(engine::Vector3(0, 0, 0));
}

void ShareButtonController::OnDisable() {
  shared_ = {};
  StopRoutine(beat_);
  engine::Tweens::Kill(transform());
  if (currentGroundDefenderCopy) engine::Object::Destroy(currentGroundDefenderCopy.get());
}

void ShareButtonController::ShowButton() {
  transform()->setLocalScale(engine::Vector3(0, 0, 0));
  // The tween can finish after the button is destroyed or disabled, hence the weak self and the
  // active check. The old beat is stopped first, because a second ShowButton would otherwise leave
  // two beats running on one object.
  engine::Tweens::Scale(transform(), ownScale_, kShowSeconds).OnComplete([self = engine::Ref<ShareButtonController>(this)] {
    if (!self || !self->isActiveAndEnabled()) return;
    self->StopRoutine(self->beat_);
    self->beat_ = self->StartRoutine(self->HeartBeatAnimation(self->shareButton, 0.f));
    if (GifSharingManager* gifs = GifSharingManager::get()) gifs->RecordGIF();
  });
}

// The target is taken by value so the routine has its own reference across waits. Each round waits
// first, so with the default period the first beat comes 0.5 s after the delay. The target is
// tested again after the wait since it may have been destroyed meanwhile.
engine::Routine ShareButtonController::HeartBeatAnimation(engine::Ref<engine::GameObject> targetObject, float startDelay) {
  if (startDelay > 0.f) co_await engine::Wait::Seconds(startDelay);
  while (targetObject) {
    co_await engine::Wait::Seconds(heartPeriod);
    if (!targetObject) break;
    RewardedButtonLook::Beat(targetObject->transform(), maxHeartBeatSize, middleHeartBeatSize, heartBeatPartDuration,
                             heartPartEase);
  }
}

void ShareButtonController::OnShareButtonClick() {
  if (GifSharingManager* gifs = GifSharingManager::get()) gifs->SaveAndShareGif();
}

// An empty path stands for a failed save. The message follows the path and not the share result,
// so a GIF that was saved but not shared still shows savedKey with its location, and the log gets
// the warning. The args are set before the key so that they are in place when the text changes.
void ShareButtonController::ShowSaved(const std::string& path, bool shared) {
  if (messagePanel) messagePanel->SetActive(true);
  if (savedMessage) {
    savedMessage->args = {path};
    savedMessage->SetLocalizedKey(path.empty() ? failedKey : savedKey);
  }
  if (!shared && !path.empty()) Debug::LogWarning("The GIF was saved to " + path + " but could not be shared");
}

void ShareButtonController::SetFPS(int fps) {
  GifSharingManager* gifs = GifSharingManager::get();
  if (gifs && gifs->recorder) gifs->recorder->framePerSecond = fps;
  Debug::Log("Setting FPS: " + std::to_string(fps));
}

std::string ShareButtonController::CapturePath() { return engine::Paths::persistentDataPath() + kCaptureFileName; }

bool ShareButtonController::SaveToFile(const engine::RenderTexture& renderTexture) {
  engine::Renderer* renderer = engine::Renderer::Get();
  // A missing renderer gives an empty image, so it ends in the same branch as an undrawn texture.
  engine::PixelImage image = renderer ? renderer->ReadPixels(renderTexture) : engine::PixelImage{};
  if (image.empty()) {
    Debug::LogWarning("The capture has nothing to save: the texture was not drawn");
    return false;
  }
  if (!image.WritePng(CapturePath())) {
    Debug::LogError("The capture cannot be written to " + CapturePath());
    return false;
  }
  return true;
}

// Shares whatever file is at CapturePath, so a SaveToFile that returned true has to come first;
// Update keeps that order.
void ShareButtonController::CustomShare() { StartRoutine(CustomSharing()); }

engine::Routine ShareButtonController::CustomSharing() {
  co_await engine::Wait::Seconds(1.f);
  if (engine::Runtime::Current()->options().dev) engine::Share::ShareFile(CapturePath(), "image/png");
  else engine::Share::ShareFile(CapturePath(), "image/png", "Scriblon", "Scriblon");
}

void ShareButtonController::Update() {
  if (!engine::Runtime::Current()->options().dev || !engine::Input::GetKeyDown(engine::KeyCode::F)) return;
  GifSharingManager* gifs = GifSharingManager::get();
  if (gifs && gifs->recorder && gifs->recorder->texture() && SaveToFile(*gifs->recorder->texture())) CustomShare();
}
