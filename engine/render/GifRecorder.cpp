#include "engine/render/GifRecorder.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Fields.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace engine {

ENGINE_DEFINE_COMPONENT(GifRecorder) {
  f.Field("camera", &GifRecorder::camera)
      .Field("width", &GifRecorder::width)
      .Field("height", &GifRecorder::height)
      .Field("framePerSecond", &GifRecorder::framePerSecond)
      .Field("bufferSize", &GifRecorder::bufferSize)
      .Field("encodeSeconds", &GifRecorder::encodeSeconds);
}

namespace {
int Fps(int fps) { return std::clamp(fps, 1, 50); }  // a GIF delay counts hundredths of a second
}  // namespace

int GifRecorder::frameDelayCentiseconds() const {
  return static_cast<int>(std::lround(100.0 / Fps(framePerSecond)));
}

void GifRecorder::Record() {
  const int w = std::clamp(width, 1, GifEncoder::kMaxSide), h = std::clamp(height, 1, GifEncoder::kMaxSide);
  if (!texture_) texture_ = std::make_shared<RenderTexture>(w, h);
  else if (texture_->width() != w || texture_->height() != h) texture_->Resize(w, h);
  if (camera) {
    camera->targetTexture = texture_;
    camera->setEnabled(true);
  }
  frames_.clear();
  result_.clear();
  error_.clear();
  job_.reset();
  // The texture is drawn at the end of this frame: the first frame is read in the next one.
  nextFrameAt_ = Time::unscaledTime() + 1e-6;
  state_ = State::Recording;
}

void GifRecorder::StopAndEncode() {
  if (state_ != State::Recording) return;
  std::vector<PixelImage> frames(std::make_move_iterator(frames_.begin()), std::make_move_iterator(frames_.end()));
  frames_.clear();
  if (!encoder_) encoder_ = std::make_unique<GifEncoder>();
  job_ = encoder_->Submit(std::move(frames), frameDelayCentiseconds());
  resultDueAt_ = Time::unscaledTime() + std::max(0.f, encodeSeconds);
  state_ = State::Encoding;
}

void GifRecorder::Update() {
  if (state_ != State::Encoding || !job_ || Time::unscaledTime() < resultDueAt_) return;
  job_->Wait();  // only a worker slower than the allowance holds this frame
  const GifEncodeResult& r = job_->result();
  if (r.ok()) {
    result_ = r.bytes;
    state_ = State::Ready;
  } else {
    error_ = r.error;
    state_ = State::Failed;
  }
  job_.reset();
}

void GifRecorder::LateUpdate() {
  if (state_ != State::Recording || !texture_) return;
  const double now = Time::unscaledTime();
  if (now < nextFrameAt_) return;
  Renderer* renderer = Renderer::Get();
  if (!renderer) return;
  PixelImage frame = renderer->ReadPixels(*texture_);
  if (frame.empty()) return;  // not drawn yet: try again next frame
  frames_.push_back(std::move(frame));
  const size_t keep = static_cast<size_t>(std::max(1.f, bufferSize * static_cast<float>(Fps(framePerSecond))));
  while (frames_.size() > keep) frames_.pop_front();
  const double period = 1.0 / Fps(framePerSecond);
  nextFrameAt_ += period;
  if (nextFrameAt_ <= now) nextFrameAt_ = now + period;  // a stall skips frames rather than bunching them
}

void GifRecorder::OnDestroy() {
  job_.reset();
  encoder_.reset();  // stops the worker
}

}  // namespace engine
