// A recorded run's input read back exactly as written (events, steps, marks), a run cut short while writing
// still readable, and files that are not replays of this format refused with the line at fault.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/input/InputReplay.h"
#include "tests/support/TempDir.h"

using engine::InputEvents;
using engine::InputReplay;
using engine::KeyCode;
using engine::PointerEvent;
using engine::ReplayWriter;
using engine::Vector2;

namespace {

void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

TEST(InputReplay, ReadsBackWhatTheWriterWrote) {
  TempDir dir;
  const std::string path = dir / "run.jsonl";
  {
    ReplayWriter w(path, {{"seed", 9}});
    InputEvents a;
    a.pointers.push_back({PointerEvent::Type::Down, 0, Vector2(1.f / 3.f, 959.5f)});
    a.keys.push_back({KeyCode::Space, true});
    w.OnFrameInput(1, 1.f / 60.f, a);
    w.OnFrameInput(2, 1.f / 60.f, {});  // nothing new: no line
    InputEvents b;
    b.hasStick = true;
    b.stick = Vector2(-0.25f, 0.75f);
    w.OnFrameInput(3, 0.031f, b);
    w.Mark(3, {{"event", "end"}});
    EXPECT_FALSE(w.failed());
  }
  std::string error;
  auto r = InputReplay::Read(path, error);
  ASSERT_TRUE(r) << error;
  EXPECT_EQ(r->header["seed"], 9);
  ASSERT_EQ(r->input.size(), 2u);
  const auto& p = r->input.at(1).pointers.at(0);
  EXPECT_EQ(p.type, PointerEvent::Type::Down);
  EXPECT_EQ(p.position.x, 1.f / 3.f);  // exactly: floats survive the text
  EXPECT_EQ(r->input.at(1).keys.at(0).key, KeyCode::Space);
  EXPECT_EQ(r->input.at(3).stick.y, 0.75f);
  EXPECT_EQ(r->StepAt(1), 1.f / 60.f);
  EXPECT_EQ(r->StepAt(2), 1.f / 60.f);
  EXPECT_EQ(r->StepAt(3), 0.031f);
  ASSERT_EQ(r->marks.size(), 1u);
  EXPECT_EQ(r->marks[0].frame, 3u);
  EXPECT_EQ(r->lastFrame, 3u);
}

TEST(InputReplay, ALastLineCutShortIsLeftOut) {
  TempDir dir;
  Write(dir / "cut.jsonl", "{\"inkbrawlReplay\":1}\n{\"f\":1,\"p\":[[0,0,5.0,5.0]]}\n{\"f\":2,\"p\":[[1,0,6");
  std::string error;
  auto r = InputReplay::Read(dir / "cut.jsonl", error);
  ASSERT_TRUE(r) << error;
  EXPECT_EQ(r->input.size(), 1u);
  EXPECT_EQ(r->lastFrame, 1u);
}

TEST(InputReplay, RefusesWhatIsNotAReplayOfThisFormat) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"", "empty"},
      {"hello\n", ":1: not a JSON object"},
      {"{\"seed\":1}\n", ":1: not a replay file"},
      {"{\"inkbrawlReplay\":2}\n", ":1: replay format 2, this program reads format 1"},
      {"{\"inkbrawlReplay\":1}\n{\"p\":[]}\n", ":2: no frame number"},
      {"{\"inkbrawlReplay\":1}\n{\"f\":5}\n{\"f\":4}\n", ":3: frame 4 comes after frame 5"},
      {"{\"inkbrawlReplay\":1}\n{\"f\":1,\"p\":[[9,0,1.0,1.0]]}\n", ":2: bad input events"},
      {"{\"inkbrawlReplay\":1}\n{\"f\":1,\"k\":[[99999,1]]}\n", ":2: bad input events"},
      {"{\"inkbrawlReplay\":1}\n{\"f\":1,\"s\":[\"x\",1]}\n", ":2: bad input events"},
      {"{\"inkbrawlReplay\":1}\n{\"f\":1,\"dt\":-1}\n", ":2: bad step"},
      {"{\"inkbrawlReplay\":1}\n{\"f\":1,\"s\":[1,1]}\n{\"f\":1,\"s\":[0,1]}\n", ":3: frame 1 twice"},
      // Codes beyond int are refused, not wrapped into a valid one (2^32 + 1 was read as a Move).
      {"{\"inkbrawlReplay\":1}\n{\"f\":1,\"p\":[[4294967297,0,1.0,1.0]]}\n", ":2: bad input events"},
      {"{\"inkbrawlReplay\":1}\n{\"f\":1,\"k\":[[4294967299,1]]}\n", ":2: bad input events"},
      {"{\"inkbrawlReplay\":1}\n{\"f\":1,\"p\":[[0,-9223372036854775808,1.0,1.0]]}\n", ":2: bad input events"},
      // A double beyond the float range (converting it is undefined).
      {"{\"inkbrawlReplay\":1}\n{\"f\":1,\"p\":[[0,0,1e300,1.0]]}\n", ":2: bad input events"},
      {"{\"inkbrawlReplay\":1}\n{\"f\":1,\"h\":[1.0,-1e39]}\n", ":2: bad input events"},
  };
  TempDir dir;
  for (const auto& c : cases) {
    Write(dir / "bad.jsonl", c.text);
    std::string error;
    EXPECT_FALSE(InputReplay::Read(dir / "bad.jsonl", error)) << c.text;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " gave: " << error;
  }
  std::string error;
  EXPECT_FALSE(InputReplay::Read(dir / "missing.jsonl", error));
  EXPECT_NE(error.find("cannot open"), std::string::npos);
}

TEST(InputReplay, ALineNestedTooDeepIsRefusedNotFollowedOffTheStack) {
  // A mark 100,000 arrays deep was taken: copying or printing it recurses once per level (off the stack under
  // the sanitizers; a standalone program copying it crashed at -O1).
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  const std::string text = "{\"inkbrawlReplay\":1}\n{\"f\":1,\"mark\":" + deep + "}\n";
  std::string error;
  EXPECT_FALSE(InputReplay::Parse(text, "deep.jsonl", error));
  EXPECT_NE(error.find("deep.jsonl:2: nested deeper than"), std::string::npos) << error;
  // A mark of a few levels, as the game writes them, reads.
  EXPECT_TRUE(InputReplay::Parse("{\"inkbrawlReplay\":1}\n{\"f\":1,\"mark\":{\"a\":[[1]]}}\n", "ok.jsonl", error))
      << error;
}

}  // namespace
