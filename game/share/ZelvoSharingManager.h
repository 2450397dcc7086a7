// The video-sharing entry point: video sharing is not offered, so its operations do nothing.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"

// API
//   static get()                 the scene's instance, found on first use
//   StartRecording(), StopRecording(), Discard(), PreviewVideo()   do nothing
//   IsVideoSharingAvailable()    false
//   SharePreview()               next frame: "Waiting for the preview to be ready", "Sharing video preview"
class ZelvoSharingManager : public engine::Behaviour {
  ENGINE_COMPONENT(ZelvoSharingManager, engine::Behaviour)
 public:
  static ZelvoSharingManager* get();

  void StartRecording() {}
  void StopRecording() {}
  void Discard() {}
  void PreviewVideo() {}
  bool IsVideoSharingAvailable() const { return false; }
  void SharePreview();

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Routine SharingPreview();
};
