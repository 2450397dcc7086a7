// Records a two-second GIF of play from a dedicated camera and shares it: the file "Replay.gif" in the cache
// folder, handed to the platform's share service (on the desktop, its opener). One per game scene.
#pragma once
#include <string>

#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/RenderTexture.h"

namespace engine {
class Camera;
class GifRecorder;
}  // namespace engine

// API
//   static get()                      the scene's instance, found on first use
//   recorder                          the GifRecorder on the same object (taken in Start when not set)
//   gifCamera                         the camera filmed; it follows the main camera while recording
//   previewCamRenderTexture           the texture the camera had before; given back after recording
//   gifRecorded, currentlySaving      a GIF is ready / a share request waits for it
//   RecordGIF()                       "Recording gif", film recordSeconds (2 s), "Gif Encoded", wait for it
//   CustomRecordGIF()                 the same ("Custom Recording gif"), then a share request at once
//   SaveAndShareGif()                 waits for the GIF, "Sharing gif", then ShareRecordedGif()
//   ShareRecordedGif()                writes Replay.gif and shares it as "image/gif" (subject "Replay", title
//                                     "Sharing"); "Binary == null" logged as an error without a GIF
//   onShared(path, ok)                after each share step: the file written (empty when none) and whether the
//                                     share service took it
//   Developer keys (--dev): Q records, G starts a share request.
// A recording that cannot film (headless) ends without a GIF: a waiting request then fails as above rather
// than waiting for ever.
class GifSharingManager : public engine::Behaviour {
  ENGINE_COMPONENT(GifSharingManager, engine::Behaviour)
 public:
  static constexpr const char* kGifFileName = "Replay.gif";
  static constexpr const char* kMimeType = "image/gif";

  static GifSharingManager* get();

  engine::Ref<engine::GifRecorder> recorder;
  engine::Ref<engine::Camera> gifCamera;
  engine::RenderTexturePtr previewCamRenderTexture;
  float recordSeconds = 2.f;
  bool gifRecorded = false;
  bool currentlySaving = false;

  engine::Event<const std::string&, bool> onShared;

  void RecordGIF();
  void CustomRecordGIF();
  void SaveAndShareGif();
  bool ShareRecordedGif();
  // The cache folder's Replay.gif.
  static std::string GifPath();

  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void FollowMainCamera();  // the GIF camera takes the main camera's place and lens
  engine::Routine Recording(bool custom);
  engine::Routine SavingAndSharing();
  engine::RoutineHandle recording_;
  bool recordingEnded_ = false;  // the last recording finished, with or without a GIF
};
