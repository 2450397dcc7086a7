// Animated GIFs from RGBA frames (giflib): a looping GIF with one 256-colour palette per frame, encoded on
// the caller's thread or by a worker thread that takes jobs in order, so the frame loop never waits for it.
#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/PixelImage.h"

namespace engine {

struct GifEncodeResult {
  std::vector<uint8_t> bytes;  // the whole file; empty on failure
  std::string error;           // why it failed; empty on success
  bool ok() const { return error.empty() && !bytes.empty(); }
};

// API
//   static GifEncodeResult Encode(frames, delayCentiseconds)   now, on this thread; every frame the same size
//   shared_ptr<const Job> Submit(frames, delayCentiseconds)    queued for the worker (started on first use)
//   Job::done(), Job::result()                                 poll done() from the main thread; the result is
//                                                              the worker's no more once done() is true
//   Job::Wait()                                                blocks until done()
//   ~GifEncoder()                                              jobs not finished end with the error
//                                                              "cancelled"; waits for the worker to stop
class GifEncoder {
 public:
  class Job {
   public:
    bool done() const { return done_.load(std::memory_order_acquire); }
    void Wait() const { done_.wait(false, std::memory_order_acquire); }
    const GifEncodeResult& result() const { return result_; }  // meaningful once done()

   private:
    friend class GifEncoder;
    std::vector<PixelImage> frames_;
    int delay_ = 10;
    GifEncodeResult result_;
    std::atomic<bool> done_{false};
  };

  static constexpr int kMaxFrames = 600;  // a minute at 10 frames per second
  static constexpr int kMaxSide = 2048;

  static GifEncodeResult Encode(const std::vector<PixelImage>& frames, int delayCentiseconds,
                                const std::atomic<bool>* cancel = nullptr);

  GifEncoder() = default;
  ~GifEncoder();
  GifEncoder(const GifEncoder&) = delete;
  GifEncoder& operator=(const GifEncoder&) = delete;

  std::shared_ptr<const Job> Submit(std::vector<PixelImage> frames, int delayCentiseconds);

 private:
  void Run();
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::shared_ptr<Job>> queue_;
  bool stopping_ = false;
  std::atomic<bool> cancel_{false};
  std::thread worker_;
};

}  // namespace engine
