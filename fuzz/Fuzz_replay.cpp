// Fuzzes the replay reader: any text as a recorded run. A text it accepts must hold only events the input layer
// can take (known pointer and key codes, finite positions, steps within 0..10 s) and must come back the same
// through the writer: written frame by frame and read again, it gives the same events, steps, marks and header.
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "engine/input/InputReplay.h"
#include "fuzz/FuzzBytes.h"

namespace fs = std::filesystem;
using engine::InputEvents;
using engine::InputReplay;

namespace {

const std::string& RewrittenFile() {
  static const std::string path = [] {
    const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    return (base / ("inkbrawl-fuzz-replay-" + std::to_string(getpid()) + ".jsonl")).string();
  }();
  return path;
}

bool Finite(engine::Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

bool Sound(const InputEvents& e) {
  for (const auto& p : e.pointers)
    if (static_cast<int>(p.type) < 0 || p.type > engine::PointerEvent::Type::Cancel || !Finite(p.position)) return false;
  for (const auto& k : e.keys)
    if (static_cast<int>(k.key) < 0 || k.key >= engine::KeyCode::Count) return false;
  return Finite(e.scrollDelta) && Finite(e.mousePosition) && Finite(e.stick);
}

bool Same(const InputEvents& a, const InputEvents& b) {
  if (a.pointers.size() != b.pointers.size() || a.keys.size() != b.keys.size()) return false;
  for (size_t i = 0; i < a.pointers.size(); ++i) {
    const auto &p = a.pointers[i], &q = b.pointers[i];
    if (p.type != q.type || p.id != q.id || p.position.x != q.position.x || p.position.y != q.position.y) return false;
  }
  for (size_t i = 0; i < a.keys.size(); ++i)
    if (a.keys[i].key != b.keys[i].key || a.keys[i].down != b.keys[i].down) return false;
  return a.scrollDelta.x == b.scrollDelta.x && a.scrollDelta.y == b.scrollDelta.y &&
         a.hasMousePosition == b.hasMousePosition && (!a.hasMousePosition || (a.mousePosition.x == b.mousePosition.x &&
                                                                             a.mousePosition.y == b.mousePosition.y)) &&
         a.hasStick == b.hasStick && (!a.hasStick || (a.stick.x == b.stick.x && a.stick.y == b.stick.y));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto r = InputReplay::Parse(text, "fuzz.jsonl", error);
  if (!r) {
    FUZZ_CHECK(!error.empty());
    return 0;
  }
  std::set<unsigned long long> frames;
  for (const auto& [frame, events] : r->input) {
    FUZZ_CHECK(Sound(events));
    FUZZ_CHECK(frame <= r->lastFrame);
    frames.insert(frame);
  }
  for (const auto& [frame, step] : r->steps) {
    FUZZ_CHECK(std::isfinite(step) && step >= 0.f && step <= 10.f);
    frames.insert(frame);
  }
  for (size_t i = 1; i < r->marks.size(); ++i) FUZZ_CHECK(r->marks[i - 1].frame <= r->marks[i].frame);

  // Written again as a recorder would (every frame that brings input or a step, marks in frame order), the run
  // reads back the same.
  const std::string& path = RewrittenFile();
  {
    engine::ReplayWriter w(path, r->header);
    auto mark = r->marks.begin();
    for (unsigned long long frame : frames) {
      for (; mark != r->marks.end() && mark->frame < frame; ++mark) w.Mark(mark->frame, mark->data);
      const auto in = r->input.find(frame);
      w.OnFrameInput(frame, r->StepAt(frame), in == r->input.end() ? InputEvents{} : in->second);
    }
    for (; mark != r->marks.end(); ++mark) w.Mark(mark->frame, mark->data);
    FUZZ_CHECK(!w.failed());
  }
  const auto again = InputReplay::Read(path, error);
  if (!again) std::fprintf(stderr, "the rewritten run does not read: %s\n", error.c_str());
  FUZZ_CHECK(again.has_value());
  FUZZ_CHECK(again->header == r->header);
  FUZZ_CHECK(again->input.size() == r->input.size());
  for (const auto& [frame, events] : r->input) {
    const auto it = again->input.find(frame);
    FUZZ_CHECK(it != again->input.end() && Same(it->second, events));
  }
  for (unsigned long long frame : frames) FUZZ_CHECK(again->StepAt(frame) == r->StepAt(frame));
  FUZZ_CHECK(again->marks.size() == r->marks.size());
  for (size_t i = 0; i < r->marks.size(); ++i)
    FUZZ_CHECK(again->marks[i].frame == r->marks[i].frame && again->marks[i].data == r->marks[i].data);
  return 0;
}
