// Sharing a GIF of play, met by the autopilot in an offscreen run: level 3's win panel pops the share button
// in and records two seconds from the GIF camera; the press writes Replay.gif in the cache folder, hands it to
// the opener (a recording fake here) and says on screen where it was saved. The file is read back with giflib.
// The fight is not drawn (it would take half a minute on llvmpipe): the offscreen renderer comes in as the
// level ends, so the results and the GIF are drawn as in `--offscreen --autoplay`.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/platform/DesktopOpener.h"
#include "engine/platform/Share.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/share/GifSharingManager.h"
#include "game/share/ShareButtonController.h"
#include "game/studio/AutoLocalizedText.h"
#include "tests/scenario/AutoplayRun.h"
#include "tests/support/GifFileCheck.h"

namespace {

struct RecordingOpener : engine::DesktopOpener {
  explicit RecordingOpener(std::vector<std::string>& to) : opened(to) {}
  bool Open(const std::string& target) override {
    opened.push_back(target);
    return true;
  }
  std::vector<std::string>& opened;
};

TEST(ShareGif, TheWinPanelsShareButtonRecordsTheGifAndHandsItToTheOpener) {
  AutoplayRun run(1, 1, {}, 3, false, 0, false, /*drawn=*/true);
  std::vector<std::string> opened;
  engine::Share::SetOpener(std::make_unique<RecordingOpener>(opened));
  auto ended = [] { return GameManager::get() && GameManager::get()->currentState == GameState::Results; };
  ASSERT_FALSE(run.PlayUntil(ended, 60 * 60 * 10)) << run.pilot->Report().dump(1);
  if (!run.StartRendering(270, 480)) GTEST_SKIP() << "no OpenGL 3.3 context on this machine";

  std::string message;
  auto told = [&] {
    auto* button = engine::GameObject::FindObjectOfType<ShareButtonController>();
    // What the player sees: the panel and its text shown.
    if (button && button->savedMessage && button->savedMessage->gameObject()->activeInHierarchy())
      message = button->savedMessage->textComponent()->text;
    return !message.empty();
  };
  run.PlayUntil(told, 60 * 20);
  ASSERT_FALSE(message.empty()) << run.pilot->Report().dump(1);
  run.rt->Run(2, AutoplayRun::kDt);
  engine::Renderer::CaptureScreenshot("share_message.png");
  EXPECT_TRUE(engine::GameObject::Find("WinPanel") && engine::GameObject::Find("WinPanel")->activeInHierarchy());

  const std::string path = std::filesystem::canonical(GifSharingManager::GifPath()).string();
  ASSERT_EQ(opened, std::vector<std::string>{path});
  ASSERT_EQ(engine::Share::recorded().size(), 1u);
  const engine::ShareRecord& r = engine::Share::recorded()[0];
  EXPECT_EQ(r.target, path);
  EXPECT_EQ(r.mimeType, "image/gif");
  EXPECT_EQ(r.subject, "Replay");
  EXPECT_EQ(r.title, "Sharing");
  EXPECT_EQ(message, "Replay saved to " + GifSharingManager::GifPath());

  const std::string bytes = ReadFile(path);
  GifFileSummary gif = ReadGifFile(std::vector<uint8_t>(bytes.begin(), bytes.end()));
  ASSERT_TRUE(gif.ok) << gif.error;
  EXPECT_EQ(gif.width, 320);
  EXPECT_EQ(gif.height, 240);
  // Two seconds at ten frames a second, each shown for a tenth of a second, looping.
  EXPECT_GE(gif.frames, 19);
  EXPECT_LE(gif.frames, 21);
  EXPECT_EQ(gif.delays, std::vector<int>(static_cast<size_t>(gif.frames), 10));
  EXPECT_TRUE(gif.loops);
  if (const char* shots = std::getenv("INKBRAWL_SHOTS")) {  // the first frame, to look at
    engine::PixelImage first;
    first.width = gif.width;
    first.height = gif.height;
    for (size_t i = 0; i + 2 < gif.firstFrameRgb.size(); i += 3)
      first.rgba.insert(first.rgba.end(), {gif.firstFrameRgb[i], gif.firstFrameRgb[i + 1], gif.firstFrameRgb[i + 2], 255});
    first.WritePng(std::string(shots) + "/gif_first_frame.png");
  }
  // The level filmed, not a blank texture: many colours in the first frame.
  std::set<uint32_t> colours;
  for (size_t i = 0; i + 2 < gif.firstFrameRgb.size(); i += 3)
    colours.insert(gif.firstFrameRgb[i] << 16 | gif.firstFrameRgb[i + 1] << 8 | gif.firstFrameRgb[i + 2]);
  EXPECT_GT(colours.size(), 20u);
}

}  // namespace
