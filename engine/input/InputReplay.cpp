/*
 * Stores a run's input as one JSON object per line and plays it back. ReplayWriter, set as the
 * tap, writes a header line first, then a line for each frame that brings events or a new step,
 * with marks in between. Parse checks such text line by line and fills an InputReplay, whose maps
 * are keyed by frame number. ReplayInput then hands each frame's events back through Poll, while
 * StepAt gives the step that was in force. Writer and parser share the short field names, so a
 * change to one needs the same change in the other.
 */
#include "engine/input/InputReplay.h"

#include <cmath>
#include <limits>

namespace engine {

namespace {

using nlohmann::json;

json Vec(Vector2 v) { return json::array({v.x, v.y}); }

// A JSON number as a float; false for one a float cannot hold (converting it would be undefined).
bool ReadFloat(const json& j, float& f) {
  if (!j.is_number()) return false;
  const double d = j.get<double>();
  // Compared as a double, before narrowing: 1e39 is a valid double but beyond float's largest
  // value, about 3.4e38.
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
  f = static_cast<float>(d);
  return true;
}

bool ReadVec(const json& j, Vector2& v) {
  return j.is_array() && j.size() == 2 && ReadFloat(j[0], v.x) && ReadFloat(j[1], v.y);
}

// A JSON integer within int; a wider one is refused rather than wrapped into another code.
bool ReadInt(const json& j, int& i) {
  if (!j.is_number_integer()) return false;
  // The library stores a parsed integer without a minus sign as unsigned. Comparing it as unsigned
  // long long keeps a value above the signed range from turning negative and passing the check.
  if (j.is_number_unsigned()) {
    if (j.get<unsigned long long>() > static_cast<unsigned long long>(std::numeric_limits<int>::max())) return false;
  } else if (j.get<long long>() < std::numeric_limits<int>::min() || j.get<long long>() > std::numeric_limits<int>::max()) {
    return false;
  }
  i = j.get<int>();
  return true;
}

// Lines nest a few levels; a deeper one is no replay, and copying or printing it would recurse off the stack.
constexpr int kMaxDepth = 64;

// Parses one line; `tooDeep` when it nests deeper than kMaxDepth (its deep parts are then left out).
json ParseLine(std::string_view text, bool& tooDeep) {
  tooDeep = false;
  // The flag is sticky: once a level is too deep, each later callback returns false too and its
  // value is discarded. The last argument turns off exceptions, so bad syntax comes back as a
  // discarded value, which Parse tests for.
  return json::parse(
      text, [&](int depth, json::parse_event_t, json&) { return !(tooDeep |= depth > kMaxDepth); }, false);
}

// Writes just the fields that carry something, so a frame without events gives an empty object. A
// press of A becomes "k": [[1, 1]]. Pointer types and keys are stored as enum numbers, so
// reordering PointerEvent::Type or KeyCode changes what existing recordings mean.
json EventsToJson(const InputEvents& e) {
  json line = json::object();
  if (!e.pointers.empty()) {
    json ps = json::array();
    for (const auto& p : e.pointers) ps.push_back({static_cast<int>(p.type), p.id, p.position.x, p.position.y});
    line["p"] = std::move(ps);
  }
  if (!e.keys.empty()) {
    json ks = json::array();
    for (const auto& k : e.keys) ks.push_back({static_cast<int>(k.key), k.down ? 1 : 0});
    line["k"] = std::move(ks);
  }
  if (e.scrollDelta.x != 0.f || e.scrollDelta.y != 0.f) line["w"] = Vec(e.scrollDelta);
  if (e.hasMousePosition) line["h"] = Vec(e.mousePosition);
  if (e.hasStick) line["s"] = Vec(e.stick);
  return line;
}

// A missing field means no such input; a malformed one fails the whole line. On failure `e` may be
// partly filled, and Parse discards it.
bool EventsFromJson(const json& line, InputEvents& e) {
  if (auto it = line.find("p"); it != line.end()) {
    if (!it->is_array()) return false;
    for (const auto& p : *it) {
      int type = 0;
      PointerEvent ev;
      if (!p.is_array() || p.size() != 4 || !ReadInt(p[0], type) || !ReadInt(p[1], ev.id)) return false;
      // Checked before the cast; this relies on Cancel staying the last enumerator.
      if (type < 0 || type > static_cast<int>(PointerEvent::Type::Cancel)) return false;
      ev.type = static_cast<PointerEvent::Type>(type);
      if (!ReadFloat(p[2], ev.position.x) || !ReadFloat(p[3], ev.position.y)) return false;
      e.pointers.push_back(ev);
    }
  }
  if (auto it = line.find("k"); it != line.end()) {
    if (!it->is_array()) return false;
    for (const auto& k : *it) {
      int key = 0, down = 0;
      if (!k.is_array() || k.size() != 2 || !ReadInt(k[0], key) || !ReadInt(k[1], down)) return false;
      if (key < 0 || key >= static_cast<int>(KeyCode::Count)) return false;
      e.keys.push_back({static_cast<KeyCode>(key), down != 0});
    }
  }
  if (auto it = line.find("w"); it != line.end() && !ReadVec(*it, e.scrollDelta)) return false;
  if (auto it = line.find("h"); it != line.end()) {
    if (!ReadVec(*it, e.mousePosition)) return false;
    e.hasMousePosition = true;
  }
  if (auto it = line.find("s"); it != line.end()) {
    if (!ReadVec(*it, e.stick)) return false;
    e.hasStick = true;
  }
  return true;
}

}  // namespace

// The entry before the first later one is the step in force. With steps at frames 1 and 10, frame
// 9 uses the first and frame 10 the second. The test for begin() also covers an empty map, where
// std::prev would be undefined.
float InputReplay::StepAt(unsigned long long frame) const {
  auto it = steps.upper_bound(frame);
  if (it == steps.begin()) return 1.f / 60.f;
  return std::prev(it)->second;
}

std::optional<InputReplay> InputReplay::Read(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open " + path;
    return std::nullopt;
  }
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return Parse(text, path, error);
}

std::optional<InputReplay> InputReplay::Parse(std::string_view text, const std::string& path, std::string& error) {
  InputReplay r;
  size_t pos = 0;
  int lineNo = 0;
  unsigned long long previous = 0;
  auto fail = [&](const std::string& why) {
    error = path + ":" + std::to_string(lineNo) + ": " + why;
    return std::nullopt;
  };
  while (pos < text.size()) {
    const size_t end = text.find('\n', pos);
    if (end == std::string::npos) break;  // cut short while being written: the rest is not part of the run
    const std::string_view lineText(text.data() + pos, end - pos);
    pos = end + 1;
    ++lineNo;
    bool tooDeep = false;
    json line = ParseLine(lineText, tooDeep);
    if (tooDeep) return fail("nested deeper than " + std::to_string(kMaxDepth) + " levels");
    if (line.is_discarded() || !line.is_object()) return fail("not a JSON object");
    if (lineNo == 1) {
      auto f = line.find("inkbrawlReplay");
      if (f == line.end() || !f->is_number_integer()) return fail("not a replay file");
      if (f->get<long long>() != kFormat)
        return fail("replay format " + f->dump() + ", this program reads format " + std::to_string(kFormat));
      // Erasing invalidates `f`, so the format is checked and reported before this.
      line.erase("inkbrawlReplay");
      r.header = std::move(line);
      continue;
    }
    auto f = line.find("f");
    if (f == line.end() || !f->is_number_unsigned()) return fail("no frame number");
    const unsigned long long frame = f->get<unsigned long long>();
    // Equal numbers pass, because a mark may share its frame with an input line.
    if (frame < previous) return fail("frame " + std::to_string(frame) + " comes after frame " + std::to_string(previous));
    previous = frame;
    r.lastFrame = std::max(r.lastFrame, frame);
    if (auto m = line.find("mark"); m != line.end()) {
      r.marks.push_back({frame, *m});
      continue;
    }
    if (auto dt = line.find("dt"); dt != line.end()) {
      if (!dt->is_number() || !std::isfinite(dt->get<double>()) || dt->get<double>() < 0 || dt->get<double>() > 10)
        return fail("bad step");
      r.steps[frame] = dt->get<float>();
    }
    InputEvents ev;
    if (!EventsFromJson(line, ev)) return fail("bad input events");
    // A line with just a step adds no entry, so `input` holds only frames with events. A second
    // set of events for a frame is refused instead of replacing the first.
    if (!ev.pointers.empty() || !ev.keys.empty() || ev.hasMousePosition || ev.hasStick || ev.scrollDelta.x != 0.f ||
        ev.scrollDelta.y != 0.f) {
      if (r.input.count(frame)) return fail("frame " + std::to_string(frame) + " twice");
      r.input[frame] = std::move(ev);
    }
  }
  // Also reached when the text has no complete line, such as a header without its newline.
  if (lineNo == 0) {
    error = path + ": empty, not a replay file";
    return std::nullopt;
  }
  return r;
}

// Opening truncates an existing file. If it cannot be opened, the header write below finds the
// stream bad and sets failed_.
ReplayWriter::ReplayWriter(const std::string& path, json header) : path_(path), out_(path, std::ios::binary | std::ios::trunc) {
  header["inkbrawlReplay"] = InputReplay::kFormat;
  WriteLine(header, true);
}

// dump() without an indent escapes newlines inside strings, so each value stays on one line, as
// Parse needs. An unflushed write sits in the buffer, so its failure may show only at a later
// line.
void ReplayWriter::WriteLine(const json& line, bool flush) {
  if (failed_) return;
  out_ << line.dump() << '\n';
  if (flush) out_.flush();
  if (!out_) failed_ = true;
}

void ReplayWriter::OnFrameInput(unsigned long long frame, float dt, const InputEvents& events) {
  // Most frames bring nothing new: no line and no JSON built for them.
  const bool sameStep = lastStep_ && *lastStep_ == dt;
  if (sameStep && events.pointers.empty() && events.keys.empty() && !events.hasMousePosition && !events.hasStick &&
      events.scrollDelta.x == 0.f && events.scrollDelta.y == 0.f)
    return;
  json line = EventsToJson(events);
  // lastStep_ starts empty, so the first call records its step; after that only a change does, and
  // StepAt carries the value forward.
  if (!lastStep_ || *lastStep_ != dt) {
    line["dt"] = dt;
    lastStep_ = dt;
  }
  if (line.empty()) return;
  line["f"] = frame;
  WriteLine(line, false);
}

// The flush also pushes out frame lines still buffered before the mark. `frame` must not be lower
// than that of the line before, or Parse refuses the file.
void ReplayWriter::Mark(unsigned long long frame, const json& data) { WriteLine({{"f", frame}, {"mark", data}}, true); }

// Looks the frame up by number, so playback must count frames as the recording did. The replay is
// held by reference and must outlive this source.
void ReplayInput::Poll(InputEvents& out, unsigned long long frame, double) {
  auto it = replay_.input.find(frame);
  if (it == replay_.input.end()) return;
  const InputEvents& e = it->second;
  out.pointers.insert(out.pointers.end(), e.pointers.begin(), e.pointers.end());
  out.keys.insert(out.keys.end(), e.keys.begin(), e.keys.end());
  out.scrollDelta = e.scrollDelta;
  if (e.hasMousePosition) {
    out.hasMousePosition = true;
    out.mousePosition = e.mousePosition;
  }
  if (e.hasStick) {
    out.hasStick = true;
    out.stick = e.stick;
  }
}

}  // namespace engine
