/*
 * Films play through a second camera, has it encoded and shares the result, in two coroutines that
 * meet at two flags. Recording clears gifRecorded and recordingEnded_, films, waits for the
 * encoder and sets them again. SavingAndSharing waits for either flag, so a share may be asked for
 * while the film still runs. ShareRecordedGif then writes the file and reports through onShared on
 * success and failure alike.
 */
#include "game/share/GifSharingManager.h"

#include <filesystem>
#include <fstream>

#include "engine/content/Fields.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneSingleton.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Share.h"
#include "engine/render/Camera.h"
#include "engine/render/GifRecorder.h"

ENGINE_DEFINE_COMPONENT(GifSharingManager) {
  f.Field("recorder", &GifSharingManager::recorder)
      .Field("gifCamera", &GifSharingManager::gifCamera)
      .Field("recordSeconds", &GifSharingManager::recordSeconds)
      .Method("RecordGIF", &GifSharingManager::RecordGIF)
      .Method("CustomRecordGIF", &GifSharingManager::CustomRecordGIF)
      .Method("SaveAndShareGif", &GifSharingManager::SaveAndShareGif);
}

using engine::Debug;
using engine::GifRecorder;

GifSharingManager* GifSharingManager::get() { return engine::SceneSingleton<GifSharingManager>::Get(); }

void GifSharingManager::Awake() { engine::SceneSingleton<GifSharingManager>::Set(this); }

void GifSharingManager::OnDestroy() { engine::SceneSingleton<GifSharingManager>::Clear(this); }

void GifSharingManager::Start() {
  // The order matters: the recorder is found first, then camera and recorder fill in each other's
  // gaps, and last the camera's texture is remembered, before a recording can replace it.
  if (!recorder) recorder = GetComponent<GifRecorder>();
  if (!gifCamera && recorder) gifCamera = recorder->camera;
  if (recorder && !recorder->camera) recorder->camera = gifCamera;
  if (gifCamera) previewCamRenderTexture = gifCamera->targetTexture;
}

std::string GifSharingManager::GifPath() { return engine::Paths::temporaryCachePath() + "/" + kGifFileName; }

void GifSharingManager::RecordGIF() {
  // The running recording is dropped first; otherwise its remaining steps would stop the new film
  // early.
  StopRoutine(recording_);
  recording_ = StartRoutine(Recording(false));
}

void GifSharingManager::CustomRecordGIF() {
  StopRoutine(recording_);
  recording_ = StartRoutine(Recording(true));
}

engine::Routine GifSharingManager::Recording(bool custom) {
  if (!recorder) {
    Debug::LogWarning("GifSharingManager: no GIF recorder");
    // Releases a share request that is already waiting, which then reports its failure.
    recordingEnded_ = true;
    co_return;
  }
  Debug::Log(custom ? "Custom Recording gif" : "Recording gif");
  // Both flags are cleared before filming, so a share request made from now on waits for this GIF
  // and does not pass on the flags of the last one.
  gifRecorded = false;
  recordingEnded_ = false;
  // Recording may start after this frame's LateUpdate (a tween's end): the camera drawn at the frame's end is
  // the GIF's first frame, so it looks from the player's camera before it films at all.
  FollowMainCamera();
  recorder->Record();
  co_await engine::Wait::Seconds(recordSeconds);
  if (gifCamera) {
    gifCamera->targetTexture = previewCamRenderTexture;
    // A camera of its own films nothing between recordings; a preview camera goes back to its texture.
    if (!previewCamRenderTexture) gifCamera->setEnabled(false);
  }
  recorder->StopAndEncode();
  Debug::Log("Gif Encoded");
  // The condition holds its own reference, so a recorder destroyed while encoding ends the wait
  // too.
  engine::Ref<GifRecorder> rec = recorder;
  auto encoded = [rec] { return !rec || rec->state() != GifRecorder::State::Encoding; };
  co_await engine::Wait::Until(encoded);
  // Set with or without a GIF; gifRecorded tells the two apart. There is no wait between them, so
  // a pending request sees both.
  recordingEnded_ = true;
  if (recorder && recorder->result()) gifRecorded = true;
  else Debug::LogWarning("Gif not recorded: " + (recorder ? recorder->error() : std::string("no recorder")));
  if (custom) SaveAndShareGif();
}

void GifSharingManager::SaveAndShareGif() { StartRoutine(SavingAndSharing()); }

engine::Routine GifSharingManager::SavingAndSharing() {
  // The request already waiting serves this one too, so several presses during one recording share
  // it once.
  if (currentlySaving) {
    co_await engine::Wait::NextFrame();
    co_return;
  }
  currentlySaving = true;
  // Before the first recording both flags are false and the request waits for one to end. After a
  // recording it goes straight on.
  auto ready = [this] { return gifRecorded || recordingEnded_; };
  co_await engine::Wait::Until(ready);
  currentlySaving = false;
  Debug::Log("Sharing gif");
  ShareRecordedGif();
}

bool GifSharingManager::ShareRecordedGif() {
  const std::vector<uint8_t>* gif = recorder ? recorder->result() : nullptr;
  if (!gif) {
    Debug::LogError("Binary == null");
    onShared.Invoke(std::string(), false);
    return false;
  }
  namespace fs = std::filesystem;
  const std::string path = GifPath();
  // Written beside the target and renamed over it, so an earlier file is replaced whole or not at all.
  const std::string part = path + ".part";
  bool written = false;
  {
    // The inner block closes the stream before the rename, which some platforms refuse on an open
    // file.
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(gif->data()), static_cast<std::streamsize>(gif->size()));
    written = static_cast<bool>(out);
  }
  std::error_code ec;
  if (written) fs::rename(part, path, ec);
  // A failed write and a failed rename end alike: the part file is removed, and listeners get an
  // empty path.
  if (!written || ec) {
    fs::remove(part, ec);
    Debug::LogError("The GIF cannot be written to " + path);
    onShared.Invoke(std::string(), false);
    return false;
  }
  // A refusal by the share service still passes the path on, since the file has been written by
  // then.
  const bool shared = engine::Share::ShareFile(path, kMimeType, "Replay", "Sharing");
  onShared.Invoke(path, shared);
  return shared;
}

void GifSharingManager::Update() {
  if (!engine::Runtime::Current()->options().dev) return;
  using engine::Input;
  using engine::KeyCode;
  if (Input::GetKeyDown(KeyCode::Q)) RecordGIF();
  // G for GIF: S saves the monster in play (CharacterDataManager).
  if (Input::GetKeyDown(KeyCode::G)) SaveAndShareGif();
}

void GifSharingManager::LateUpdate() {
  // Done in LateUpdate so that the copy takes in movement the main camera made during this frame's
  // Update.
  if (recorder && recorder->state() == GifRecorder::State::Recording) FollowMainCamera();
}

void GifSharingManager::FollowMainCamera() {
  if (!gifCamera) return;
  engine::Camera* main = engine::Camera::main();
  // When the GIF camera is itself the main one there is nothing to copy.
  if (!main || main == gifCamera.get()) return;
  gifCamera->transform()->setPosition(main->transform()->position());
  gifCamera->transform()->setRotation(main->transform()->rotation());
  gifCamera->fieldOfView = main->fieldOfView;
  gifCamera->clearFlags = main->clearFlags;
  gifCamera->backgroundColor = main->backgroundColor;
  gifCamera->backgroundTopColor = main->backgroundTopColor;
  gifCamera->cullingMask = main->cullingMask;
}
