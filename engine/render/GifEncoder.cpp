/*
 * Writes RGBA frames as a looping GIF in memory, either directly through Encode or on a worker
 * thread fed by Submit. Encode checks the frames, then writes the screen header, the loop block
 * and each frame in turn, stopping at the first error. Run calls the same Encode for queued jobs,
 * one at a time in order. mutex_ guards the queue and the stopping flag, while a job's result is
 * handed over through its done_ flag. The destructor cancels work in progress and joins the
 * worker.
 */
#include "engine/render/GifEncoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

// giflib's output callback: UserData is the vector given to EGifOpen. A count other than length
// would be taken as a failed write.
int WriteToVector(GifFileType* gif, const GifByteType* data, int length) {
  auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
  out->insert(out->end(), data, data + length);
  return length;
}

std::string GiflibError(const char* what, int code) {
  const char* text = GifErrorString(code);
  return std::string(what) + ": " + (text ? text : "giflib error " + std::to_string(code));
}

// The NETSCAPE2.0 block: loop for ever.
bool PutLoopForever(GifFileType* gif) {
  static const GifByteType app[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
  // Sub-block id 1, then a 16-bit repeat count, low byte first; zero means no limit.
  static const GifByteType loop[] = {1, 0, 0};
  return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
         EGifPutExtensionBlock(gif, sizeof app, app) == GIF_OK &&
         EGifPutExtensionBlock(gif, sizeof loop, loop) == GIF_OK && EGifPutExtensionTrailer(gif) == GIF_OK;
}

// One frame: its delay, then its pixels quantised to a palette of its own.
std::string PutFrame(GifFileType* gif, const PixelImage& frame, int delay) {
  GraphicsControlBlock gcb{};
  gcb.DisposalMode = DISPOSE_DO_NOT;
  gcb.UserInputFlag = false;
  gcb.DelayTime = delay;
  gcb.TransparentColor = NO_TRANSPARENT_COLOR;
  GifByteType ext[4];
  const size_t extLength = EGifGCBToExtension(&gcb, ext);
  if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(extLength), ext) != GIF_OK)
    return GiflibError("frame delay", gif->Error);

  const size_t n = static_cast<size_t>(frame.width) * static_cast<size_t>(frame.height);
  // The quantiser takes each channel as its own plane. Alpha is dropped, so every pixel comes out
  // opaque.
  std::vector<GifByteType> r(n), g(n), b(n), indices(n);
  for (size_t i = 0; i < n; ++i) {
    r[i] = frame.rgba[i * 4 + 0];
    g[i] = frame.rgba[i * 4 + 1];
    b[i] = frame.rgba[i * 4 + 2];
  }
  int colours = 256;
  GifColorType palette[256] = {};
  if (GifQuantizeBuffer(static_cast<unsigned>(frame.width), static_cast<unsigned>(frame.height), &colours, r.data(),
                        g.data(), b.data(), indices.data(), palette) != GIF_OK)
    return "frame palette: quantisation failed";
  // The map is made with all 256 entries, since giflib accepts only powers of two; entries the
  // quantiser leaves unused are harmless because no index refers to them.
  ColorMapObject* map = GifMakeMapObject(256, palette);
  if (!map) return "frame palette: out of memory";
  const bool described = EGifPutImageDesc(gif, 0, 0, frame.width, frame.height, false, map) == GIF_OK;
  // The image descriptor keeps its own copy of the map, so ours is freed on success and failure
  // alike.
  GifFreeMapObject(map);
  if (!described) return GiflibError("frame header", gif->Error);
  for (int y = 0; y < frame.height; ++y)
    if (EGifPutLine(gif, indices.data() + static_cast<size_t>(y) * frame.width, frame.width) != GIF_OK)
      return GiflibError("frame pixels", gif->Error);
  return {};
}

}  // namespace

GifEncodeResult GifEncoder::Encode(const std::vector<PixelImage>& frames, int delay, const std::atomic<bool>* cancel) {
  GifEncodeResult out;
  if (frames.empty()) {
    out.error = "no frames";
    return out;
  }
  if (static_cast<int>(frames.size()) > kMaxFrames) {
    out.error = std::to_string(frames.size()) + " frames, more than " + std::to_string(kMaxFrames);
    return out;
  }
  const int w = frames.front().width, h = frames.front().height;
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
    out.error = "frame size " + std::to_string(w) + "x" + std::to_string(h) + " out of range";
    return out;
  }
  // PutFrame indexes the pixels by width and height without further checks, so the buffer must
  // match exactly: a 2x2 frame needs 16 bytes.
  for (const PixelImage& f : frames)
    if (f.width != w || f.height != h || f.rgba.size() != static_cast<size_t>(w) * h * 4) {
      out.error = "frames of different sizes";
      return out;
    }
  // The delay is stored in 16 bits, in hundredths of a second; a larger value would wrap.
  delay = std::clamp(delay, 0, 65535);

  std::vector<uint8_t> bytes;
  int code = 0;
  GifFileType* gif = EGifOpen(&bytes, WriteToVector, &code);
  if (!gif) {
    out.error = GiflibError("open", code);
    return out;
  }
  // Selects GIF89a, which the loop and delay extensions need; it has to be set before the screen
  // header is written.
  EGifSetGifVersion(gif, true);
  std::string error;
  if (EGifPutScreenDesc(gif, w, h, 8, 0, nullptr) != GIF_OK) error = GiflibError("screen", gif->Error);
  else if (!PutLoopForever(gif)) error = GiflibError("loop block", gif->Error);
  for (size_t i = 0; error.empty() && i < frames.size(); ++i) {
    // Checked between frames, so a cancelled encode still finishes the frame it is on.
    if (cancel && cancel->load()) error = "cancelled";
    else error = PutFrame(gif, frames[i], delay);
  }
  // Closed even after an error, as this also releases the encoder; an earlier error is kept over
  // one from closing.
  if (EGifCloseFile(gif, &code) != GIF_OK && error.empty()) error = GiflibError("close", code);
  if (error.empty()) out.bytes = std::move(bytes);
  out.error = std::move(error);
  return out;
}

std::shared_ptr<const GifEncoder::Job> GifEncoder::Submit(std::vector<PixelImage> frames, int delay) {
  auto job = std::make_shared<Job>();
  job->frames_ = std::move(frames);
  job->delay_ = delay;
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(job);
    // Started under the lock, so two callers cannot both create the worker.
    if (!worker_.joinable()) worker_ = std::thread([this] { Run(); });
  }
  wake_.notify_one();
  return job;
}

void GifEncoder::Run() {
  for (;;) {
    std::shared_ptr<Job> job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      // An empty queue here means stopping. Jobs still queued at shutdown are taken first, and end
      // early because cancel_ is already set.
      if (queue_.empty()) return;
      job = std::move(queue_.front());
      queue_.pop_front();
    }
    job->result_ = Encode(job->frames_, job->delay_, &cancel_);
    job->frames_.clear();
    job->frames_.shrink_to_fit();
    // The release store pairs with the acquire in done() and Wait(), so it must follow the last
    // write to the job: whoever sees true also sees the finished result.
    job->done_.store(true, std::memory_order_release);
    job->done_.notify_all();
  }
}

GifEncoder::~GifEncoder() {
  {
    // Setting the flags under the lock keeps the worker from missing them between testing its
    // condition and going to sleep.
    std::lock_guard lock(mutex_);
    stopping_ = true;
    cancel_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
  // Jobs the worker never took: ended here, on the owner's thread, with the worker gone.
  for (auto& job : queue_) {
    job->result_.error = "cancelled";
    job->done_.store(true, std::memory_order_release);
    job->done_.notify_all();
    job->done_.notify_all();
  }
}

}  // namespace engine
