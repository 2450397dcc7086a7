#include "engine/input/InputReplay.h"

#include <cmath>

namespace engine {

namespace {

using nlohmann::json;

json Vec(Vector2 v) { return json::array({v.x, v.y}); }

bool ReadVec(const json& j, Vector2& v) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
  v = Vector2(j[0].get<float>(), j[1].get<float>());
  return std::isfinite(v.x) && std::isfinite(v.y);
}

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

bool EventsFromJson(const json& line, InputEvents& e) {
  if (auto it = line.find("p"); it != line.end()) {
    if (!it->is_array()) return false;
    for (const auto& p : *it) {
      if (!p.is_array() || p.size() != 4 || !p[0].is_number_integer() || !p[1].is_number_integer()) return false;
      const int type = p[0].get<int>();
      if (type < 0 || type > static_cast<int>(PointerEvent::Type::Cancel)) return false;
      PointerEvent ev;
      ev.type = static_cast<PointerEvent::Type>(type);
      ev.id = p[1].get<int>();
      if (!ReadVec(json::array({p[2], p[3]}), ev.position)) return false;
      e.pointers.push_back(ev);
    }
  }
  if (auto it = line.find("k"); it != line.end()) {
    if (!it->is_array()) return false;
    for (const auto& k : *it) {
      if (!k.is_array() || k.size() != 2 || !k[0].is_number_integer() || !k[1].is_number_integer()) return false;
      const int key = k[0].get<int>();
      if (key < 0 || key >= static_cast<int>(KeyCode::Count)) return false;
      e.keys.push_back({static_cast<KeyCode>(key), k[1].get<int>() != 0});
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
    json line = json::parse(lineText, nullptr, false);
    if (line.is_discarded() || !line.is_object()) return fail("not a JSON object");
    if (lineNo == 1) {
      auto f = line.find("inkbrawlReplay");
      if (f == line.end() || !f->is_number_integer()) return fail("not a replay file");
      if (f->get<long long>() != kFormat)
        return fail("replay format " + f->dump() + ", this program reads format " + std::to_string(kFormat));
      line.erase("inkbrawlReplay");
      r.header = std::move(line);
      continue;
    }
    auto f = line.find("f");
    if (f == line.end() || !f->is_number_unsigned()) return fail("no frame number");
    const unsigned long long frame = f->get<unsigned long long>();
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
    if (!ev.pointers.empty() || !ev.keys.empty() || ev.hasMousePosition || ev.hasStick || ev.scrollDelta.x != 0.f ||
        ev.scrollDelta.y != 0.f) {
      if (r.input.count(frame)) return fail("frame " + std::to_string(frame) + " twice");
      r.input[frame] = std::move(ev);
    }
  }
  if (lineNo == 0) {
    error = path + ": empty, not a replay file";
    return std::nullopt;
  }
  return r;
}

ReplayWriter::ReplayWriter(const std::string& path, json header) : path_(path), out_(path, std::ios::binary | std::ios::trunc) {
  header["inkbrawlReplay"] = InputReplay::kFormat;
  WriteLine(header, true);
}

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
  if (!lastStep_ || *lastStep_ != dt) {
    line["dt"] = dt;
    lastStep_ = dt;
  }
  if (line.empty()) return;
  line["f"] = frame;
  WriteLine(line, false);
}

void ReplayWriter::Mark(unsigned long long frame, const json& data) { WriteLine({{"f", frame}, {"mark", data}}, true); }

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
