// Records a camera into an animated GIF: while recording, the camera draws into a render texture of the
// recorder's size, read back at the recorder's frame rate (real time) and kept for at most `bufferSize`
// seconds; stopping hands the frames to a worker thread that encodes them. The result is taken on the main
// thread `encodeSeconds` (real time) after the stop, waiting for the worker if it is later than that: when the
// GIF arrives depends on the frames played, never on how busy the machine is, so a fixed-step run plays the
// same every time. Without a renderer (headless) nothing can be filmed: the encoding fails with "no frames".
#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/GifEncoder.h"
#include "engine/render/RenderTexture.h"

namespace engine {

class Camera;

// API
//   camera, width (320), height (240), framePerSecond (10), bufferSize (10 s),
//   encodeSeconds (0.5 s)                                                          configuration
//   Record()             starts filming `camera` into the recorder's texture (frames of an earlier take go)
//   StopAndEncode()      stops filming and queues the frames for encoding
//   state()              Idle, Recording, Encoding, Ready (result() holds the GIF) or Failed (error())
//   result()             the encoded GIF; null until Ready
//   framesRecorded(), frameDelayCentiseconds()
//   texture()            the render texture the camera is given while recording
class GifRecorder : public Behaviour {
  ENGINE_COMPONENT(GifRecorder, Behaviour)
 public:
  enum class State { Idle, Recording, Encoding, Ready, Failed };

  Ref<Camera> camera;
  int width = 320;
  int height = 240;
  int framePerSecond = 10;
  float bufferSize = 10.f;  // seconds kept
  float encodeSeconds = 0.5f;  // from the stop to the result; more than a phone takes for a few seconds of GIF

  void Record();
  void StopAndEncode();
  State state() const { return state_; }
  const std::vector<uint8_t>* result() const { return state_ == State::Ready ? &result_ : nullptr; }
  const std::string& error() const { return error_; }
  int framesRecorded() const { return static_cast<int>(frames_.size()); }
  int frameDelayCentiseconds() const;
  const RenderTexturePtr& texture() const { return texture_; }

  void Update() override;      // takes the encoding once it is due
  void LateUpdate() override;  // films: the texture the camera drew last frame
  void OnDestroy() override;

 private:
  State state_ = State::Idle;
  RenderTexturePtr texture_;
  std::deque<PixelImage> frames_;
  double nextFrameAt_ = 0;
  double resultDueAt_ = 0;
  std::unique_ptr<GifEncoder> encoder_;
  std::shared_ptr<const GifEncoder::Job> job_;
  std::vector<uint8_t> result_;
  std::string error_;
};

}  // namespace engine
