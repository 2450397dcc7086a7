// GIF encoding (now and on the worker thread) and the recorder filming a camera offscreen; read back with giflib.
#include "engine/render/GifRecorder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "tests/support/GifFileCheck.h"

using namespace engine;

namespace {

// Exercises GIF making at three levels: a direct encode call, a queue served by a worker, and a
// recorder component driven by stepped frames. Solid supplies one-colour images with known bytes,
// and output is decoded again so that size, frame count, delays and pixels can be compared. Worker
// results arrive in real time while the recorder changes state as the runtime steps, so recorder
// tests step frames inside the wait. The offscreen fixture adds a real renderer, with a red cube
// in front of a blue background as the picture to recognise.
PixelImage Solid(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
  PixelImage p;
  p.width = w;
  p.height = h;
  for (int i = 0; i < w * h; ++i) p.rgba.insert(p.rgba.end(), {r, g, b, 255});
  return p;
}

// The predicate is polled about every 2 ms and may have side effects: the recorder tests step a
// frame in it.
template <class Done>
bool WaitFor(Done done, double seconds = 10) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done() && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  // Asked once more after the loop, so work that finishes during the last sleep still counts; a
  // timeout returns false.
  return done();
}

struct RefusedCase {
  const char* name;
  std::vector<PixelImage> frames;
  const char* error;
};

TEST(GifEncoder, RefusesWhatCannotBeAGif) {
  const RefusedCase cases[] = {
      {"none", {}, "no frames"},
      {"sizes differ", {Solid(4, 4, 0, 0, 0), Solid(4, 5, 0, 0, 0)}, "frames of different sizes"},
      {"empty frame", {PixelImage{}}, "frame size 0x0 out of range"},
      {"too wide", {Solid(GifEncoder::kMaxSide + 1, 1, 0, 0, 0)}, "frame size 2049x1 out of range"},
      {"short pixels", {[] {
         // The image still claims 4x4, which needs 64 bytes, but holds 10. Its stated size alone
         // would pass, so the encoder has to compare the pixel count too.
         PixelImage p = Solid(4, 4, 0, 0, 0);
         p.rgba.resize(10);
         return p;
       }()},
       "frames of different sizes"},
  };
  for (const RefusedCase& c : cases) {
    GifEncodeResult r = GifEncoder::Encode(c.frames, 10);
    EXPECT_FALSE(r.ok()) << c.name;
    EXPECT_TRUE(r.bytes.empty()) << c.name;
    EXPECT_EQ(r.error, c.error) << c.name;
  }
}

TEST(GifEncoder, WritesALoopingGifOfEveryFrameWithItsDelay) {
  // Three different solid colours, so the first frame can be told from the others when its pixels
  // are checked below.
  std::vector<PixelImage> frames{Solid(8, 6, 255, 0, 0), Solid(8, 6, 0, 255, 0), Solid(8, 6, 0, 0, 255)};
  GifEncodeResult r = GifEncoder::Encode(frames, 10);
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(std::string(r.bytes.begin(), r.bytes.begin() + 6), "GIF89a");
  GifFileSummary s = ReadGifFile(r.bytes);
  ASSERT_TRUE(s.ok) << s.error;
  EXPECT_EQ(s.width, 8);
  EXPECT_EQ(s.height, 6);
  EXPECT_EQ(s.frames, 3);
  EXPECT_EQ(s.delays, (std::vector<int>{10, 10, 10}));
  EXPECT_TRUE(s.loops);
  // An assertion, because the lines after it index into the pixels: 8 * 6 * 3 = 144 bytes of RGB.
  ASSERT_EQ(s.firstFrameRgb.size(), 8u * 6u * 3u);
  EXPECT_GE(s.firstFrameRgb[0], 240);  // red, within the quantiser's rounding
  EXPECT_LE(s.firstFrameRgb[1], 15);
}

TEST(GifEncoder, TheWorkerEncodesJobsInOrderAndCancelsWhatIsLeftWhenDestroyed) {
  // Declared outside the block so the job handles outlive the encoder and can be inspected after
  // its destructor has run.
  std::vector<std::shared_ptr<const GifEncoder::Job>> jobs;
  {
    GifEncoder encoder;
    jobs.push_back(encoder.Submit({Solid(16, 16, 10, 20, 30)}, 5));
    jobs.push_back(encoder.Submit({Solid(16, 16, 10, 20, 30), Solid(16, 16, 30, 20, 10)}, 7));
    // Waiting for the second job alone is enough: jobs run in order, so the first must be done by
    // then.
    ASSERT_TRUE(WaitFor([&] { return jobs[1]->done(); }));
    EXPECT_TRUE(jobs[0]->done());
    EXPECT_EQ(ReadGifFile(jobs[0]->result().bytes).delays, std::vector<int>{5});
    EXPECT_EQ(ReadGifFile(jobs[1]->result().bytes).frames, 2);
    // Large jobs queued just before the encoder goes: none is left unfinished.
    std::vector<PixelImage> big(40, Solid(320, 240, 200, 100, 50));
    for (int i = 0; i < 4; ++i) jobs.push_back(encoder.Submit(big, 10));
  }
  // Starts at 2 because the two small jobs were checked above. A big job may have completed or
  // been cancelled, depending on how far the worker got.
  for (size_t i = 2; i < jobs.size(); ++i) {
    ASSERT_TRUE(jobs[i]->done()) << i;
    const GifEncodeResult& r = jobs[i]->result();
    EXPECT_TRUE(r.ok() || r.error == "cancelled") << r.error;
  }
  // The last job has three others of 40 frames ahead of it, so the worker should not reach it
  // before the encoder is destroyed.
  EXPECT_EQ(jobs.back()->result().error, "cancelled");
}

TEST(GifRecorder, HeadlessThereIsNothingToFilmAndTheEncodingFails) {
  Runtime rt;  // headless
  auto* cam = GameObject::Create("GifCamera")->AddComponent<Camera>();
  // Switched off first, so the check after Record shows that recording itself enables the camera.
  cam->setEnabled(false);
  auto* rec = GameObject::Create("Recorder")->AddComponent<GifRecorder>();
  rec->camera = cam;
  rec->Record();
  EXPECT_EQ(rec->state(), GifRecorder::State::Recording);
  EXPECT_TRUE(cam->enabled());
  ASSERT_TRUE(cam->targetTexture);
  EXPECT_EQ(cam->targetTexture->width(), 320);
  EXPECT_EQ(cam->targetTexture->height(), 240);
  rt.Run(30, 1.f / 60);
  EXPECT_EQ(rec->framesRecorded(), 0);
  rec->StopAndEncode();
  ASSERT_TRUE(WaitFor([&] {
    rt.Step(1.f / 60);
    return rec->state() != GifRecorder::State::Encoding;
  }));
  EXPECT_EQ(rec->state(), GifRecorder::State::Failed);
  EXPECT_EQ(rec->error(), "no frames");
  EXPECT_EQ(rec->result(), nullptr);
}

// The worker may finish at once or late; the result still comes on the frame that `encodeSeconds` names, so a
// fixed-step run does not play differently on a busy machine.
TEST(GifRecorder, TheResultComesOnTheSameFrameHoweverFastTheWorkerIs) {
  Runtime rt;
  auto* rec = GameObject::Create("Recorder")->AddComponent<GifRecorder>();
  // At 1/60 s a step, 0.5 s comes to 30 steps, the count expected below.
  rec->encodeSeconds = 0.5f;
  rec->Record();
  rt.Step(1.f / 60);
  rec->StopAndEncode();
  std::this_thread::sleep_for(std::chrono::milliseconds(50));  // "no frames" is long done on the worker
  int frames = 0;
  // The cap of 600 steps, ten simulated seconds, makes a stuck recorder fail the test instead of
  // hanging it.
  while (rec->state() == GifRecorder::State::Encoding && frames < 600) {
    rt.Step(1.f / 60);
    ++frames;
  }
  EXPECT_NEAR(frames, 30, 1);  // half a second of frames, give or take the rounding of the clock
  EXPECT_EQ(rec->error(), "no frames");
}

class GifRecorderOffscreen : public ::testing::Test {
 protected:
  void SetUp() override {
    RuntimeOptions o;
    o.headless = false;
    rt = std::make_unique<Runtime>(o);
    RendererOptions ro;
    ro.offscreen = true;
    ro.width = 270;
    ro.height = 480;
    // Skipping here leaves SetUp early with cam and rec still null; the test body does not run,
    // but TearDown does.
    if (!Renderer::Install(*rt, ro)) GTEST_SKIP() << "no OpenGL 3.3 context on this machine";
    GameObject* go = GameObject::Create("GifCamera");
    go->transform()->setPosition({0, 0, -5});
    cam = go->AddComponent<Camera>();
    cam->backgroundColor = Color(0, 0, 1, 1);
    cam->setEnabled(false);
    GameObject* cube = GameObject::Create("Cube");
    cube->AddComponent<MeshFilter>()->sharedMesh = Primitives::Get(PrimitiveType::Cube);
    cube->AddComponent<MeshRenderer>()->setSharedMaterial(std::make_shared<Material>(ShaderKind::Unlit, Color::red()));
    rec = GameObject::Create("Recorder")->AddComponent<GifRecorder>();
    rec->camera = cam;
    // Unlike the 270x480 window in both size and shape, so the decoded size shows that the
    // recorder's own settings were used.
    rec->width = 64;
    rec->height = 48;
  }
  void TearDown() override { rt.reset(); }
  // Encodes what was filmed; frames keep coming on the main thread while the worker encodes.
  void Encode() {
    rec->StopAndEncode();
    ASSERT_TRUE(WaitFor([&] {
      rt->Step(1.f / 60);
      return rec->state() != GifRecorder::State::Encoding;
    }));
    ASSERT_EQ(rec->state(), GifRecorder::State::Ready) << rec->error();
  }
  std::unique_ptr<Runtime> rt;
  Camera* cam = nullptr;
  GifRecorder* rec = nullptr;
};

TEST_F(GifRecorderOffscreen, TwoSecondsAtTenFramesASecondOfTheCamerasView) {
  rec->Record();
  rt->Run(120, 1.f / 60);
  // 120 steps are 2 s, or 20 frames at ten a second; one either way allows for clock rounding.
  EXPECT_GE(rec->framesRecorded(), 19);
  EXPECT_LE(rec->framesRecorded(), 21);
  Encode();
  GifFileSummary s = ReadGifFile(*rec->result());
  ASSERT_TRUE(s.ok) << s.error;
  EXPECT_EQ(s.width, 64);
  EXPECT_EQ(s.height, 48);
  EXPECT_GE(s.frames, 19);
  EXPECT_LE(s.frames, 21);
  EXPECT_EQ(s.delays, std::vector<int>(static_cast<size_t>(s.frames), 10));
  // The red cube in the middle of the blue background.
  auto at = [&](int x, int y) { return &s.firstFrameRgb[(static_cast<size_t>(y) * 64 + x) * 3]; };
  EXPECT_GT(at(32, 24)[0], 200);
  EXPECT_LT(at(32, 24)[2], 60);
  EXPECT_GT(at(2, 2)[2], 200);
  EXPECT_LT(at(2, 2)[0], 60);
}

TEST_F(GifRecorderOffscreen, KeepsOnlyTheLastBufferOfFramesAndStartsAfreshOnRecord) {
  rec->bufferSize = 0.5f;
  rec->Record();
  rt->Run(120, 1.f / 60);
  // Two seconds yield about 20 captures, but 0.5 s at ten a second leaves room for 5.
  EXPECT_EQ(rec->framesRecorded(), 5);
  Encode();
  EXPECT_EQ(ReadGifFile(*rec->result()).frames, 5);

  rec->framePerSecond = 20;
  rec->Record();
  // Record drops the finished GIF and the old frames at once, before any step runs.
  EXPECT_EQ(rec->result(), nullptr);
  EXPECT_EQ(rec->framesRecorded(), 0);
  rt->Run(30, 1.f / 60);
  Encode();
  GifFileSummary s = ReadGifFile(*rec->result());
  // 30 steps at 20 frames a second give 10 frames, which is also what the 0.5 s buffer holds;
  // rounding may lose one.
  EXPECT_GE(s.frames, 9);
  EXPECT_LE(s.frames, 10);
  // Delays are in hundredths of a second: 100 / 20 = 5.
  EXPECT_EQ(s.delays.front(), 5);
}

}  // namespace
