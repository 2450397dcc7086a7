/*
 * Registers the component as the scene's single instance for as long as it lives, and answers a
 * preview request with a short routine that only writes to the log.
 */
#include "game/share/ZelvoSharingManager.h"

#include "engine/content/Fields.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneSingleton.h"

ENGINE_DEFINE_COMPONENT(ZelvoSharingManager) {
  f.Method("StartRecording", &ZelvoSharingManager::StartRecording)
      .Method("StopRecording", &ZelvoSharingManager::StopRecording)
      .Method("Discard", &ZelvoSharingManager::Discard)
      .Method("PreviewVideo", &ZelvoSharingManager::PreviewVideo)
      .Method("SharePreview", &ZelvoSharingManager::SharePreview);
}

ZelvoSharingManager* ZelvoSharingManager::get() { return engine::SceneSingleton<ZelvoSharingManager>::Get(); }
void ZelvoSharingManager::Awake() { engine::SceneSingleton<ZelvoSharingManager>::Set(this); }
void ZelvoSharingManager::OnDestroy() { engine::SceneSingleton<ZelvoSharingManager>::Clear(this); }

void ZelvoSharingManager::SharePreview() { StartRoutine(SharingPreview()); }

engine::Routine ZelvoSharingManager::SharingPreview() {
  // The routine suspends here, so SharePreview returns to its caller before either message is
  // logged.
  co_await engine::Wait::NextFrame();
  engine::Debug::Log("Waiting for the preview to be ready");
  engine::Debug::Log("Sharing video preview");
}
