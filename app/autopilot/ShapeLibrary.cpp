/*
 * Reads named monster and weapon drawings from JSON and lays them out on screen as closely spaced
 * points. Parse fills one map per group; every stroke, round ones included, becomes a list of
 * points that must lie in the unit square. Place then scales such a drawing into a pixel rectangle
 * and subdivides its segments. It uses only its arguments, so it works on any drawing in unit
 * coordinates.
 */
#include "app/autopilot/ConfigFile.h"
#include "app/autopilot/ShapeLibrary.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace autopilot {

using engine::Vector2;
using nlohmann::json;

namespace {

// A full turn gives 25 points, the last repeating the first to close the outline.
constexpr int kRoundSegments = 24;

Stroke Ellipse(float cx, float cy, float rx, float ry) {
  Stroke s;
  // Starts at the top, so that a head is drawn from where a hand would begin it.
  for (int i = 0; i <= kRoundSegments; ++i) {
    // A quarter turn is added to a full turn's share: i = 0 gives (cx, cy + ry), the top, and i =
    // 6 the leftmost point, so the outline runs anticlockwise with y upwards.
    const float a = 1.5707963f + 6.2831853f * static_cast<float>(i) / kRoundSegments;
    s.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
  }
  return s;
}

// Demands exactly `n` numbers. `out` is meaningful only on success: after a failure it may hold
// old or partial values.
bool Numbers(const json& j, size_t n, std::vector<float>& out) {
  if (!j.is_array() || j.size() != n) return false;
  out.clear();
  for (const auto& v : j) {
    if (!v.is_number()) return false;
    out.push_back(v.get<float>());
  }
  return true;
}

// One stroke entry: {"line": [...]} | {"polyline": [[x,y],...]} | {"circle": [...]} | {"ellipse": [...]}.
std::optional<Stroke> ParseStroke(const json& j, std::string* error) {
  std::vector<float> n;
  // Exactly one key, so the kind of the stroke is never ambiguous.
  if (!j.is_object() || j.size() != 1) {
    *error = "a stroke is an object with one of line, polyline, circle, ellipse";
    return std::nullopt;
  }
  // Key and value through a named iterator: a binding to `*j.items().begin()` outlives its temporary.
  auto it = j.begin();
  const std::string& kind = it.key();
  const json& value = it.value();
  // A known kind with bad numbers fails its test and falls through to the common error at the end.
  if (kind == "line" && Numbers(value, 4, n)) return Stroke{{n[0], n[1]}, {n[2], n[3]}};
  if (kind == "circle" && Numbers(value, 3, n)) return Ellipse(n[0], n[1], n[2], n[2]);
  if (kind == "ellipse" && Numbers(value, 4, n)) return Ellipse(n[0], n[1], n[2], n[3]);
  if (kind == "polyline" && value.is_array() && value.size() >= 2) {
    Stroke s;
    for (const auto& p : value) {
      // Stopping early leaves `s` shorter than the input, which the size comparison below turns
      // into an error.
      if (!Numbers(p, 2, n)) break;
      s.push_back({n[0], n[1]});
    }
    if (s.size() == value.size()) return s;
  }
  *error = "bad stroke \"" + kind + "\": " + value.dump();
  return std::nullopt;
}

// Drawings are stored as they are read, so `out` may be partly filled on failure; Parse then drops
// the whole library.
bool ParseGroup(const json& root, const char* key, std::map<std::string, Drawing>& out, std::string* error) {
  auto it = root.find(key);
  if (it == root.end() || !it->is_object() || it->empty()) {
    *error = std::string("\"") + key + "\" must be an object of named drawings";
    return false;
  }
  for (const auto& [name, strokes] : it->items()) {
    if (!strokes.is_array() || strokes.empty()) {
      *error = std::string(key) + "/" + name + ": a drawing is a non-empty list of strokes";
      return false;
    }
    Drawing d;
    for (const auto& s : strokes) {
      auto stroke = ParseStroke(s, error);
      if (!stroke) {
        *error = std::string(key) + "/" + name + ": " + *error;
        return false;
      }
      // Checks the generated points, not the numbers in the file: a circle centred at x = 0.9 with
      // radius 0.2 reaches 1.1 and is refused.
      for (Vector2 p : *stroke)
        if (p.x < 0.f || p.x > 1.f || p.y < 0.f || p.y > 1.f) {
          *error = std::string(key) + "/" + name + ": a point leaves the unit square";
          return false;
        }
      d.push_back(std::move(*stroke));
    }
    out[name] = std::move(d);
  }
  return true;
}

}  // namespace

std::optional<ShapeLibrary> ShapeLibrary::Parse(const std::string& text, std::string* error) {
  std::string ignored;
  if (!error) error = &ignored;
  json root = json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    *error = "not a JSON object";
    return std::nullopt;
  }
  ShapeLibrary lib;
  // Both groups are required and neither may be empty.
  if (!ParseGroup(root, "shapes", lib.monsters_, error) || !ParseGroup(root, "weapons", lib.weapons_, error))
    return std::nullopt;
  return lib;
}

std::optional<ShapeLibrary> ShapeLibrary::Load(const std::string& path, std::string* error) {
  return LoadConfigFile<ShapeLibrary>(path, error, &Parse);
}

// The pointer refers into the library's map, so it must not outlive the library; null for an
// unknown name.
const Drawing* ShapeLibrary::Monster(const std::string& name) const {
  auto it = monsters_.find(name);
  return it == monsters_.end() ? nullptr : &it->second;
}

const Drawing* ShapeLibrary::Weapon(const std::string& name) const {
  auto it = weapons_.find(name);
  return it == weapons_.end() ? nullptr : &it->second;
}

// Names come in the map's sorted order, not in the order of the file.
std::vector<std::string> ShapeLibrary::monsterNames() const {
  std::vector<std::string> names;
  for (const auto& [name, d] : monsters_) names.push_back(name);
  return names;
}

std::vector<Stroke> ShapeLibrary::Place(const Drawing& drawing, const engine::Rect& area, float margin,
                                        float stepPx) {
  // The margin is a fraction taken off each side, so it must stay below 0.5 to leave any room.
  const float mx = area.width * margin, my = area.height * margin;
  const float x0 = area.x + mx, y0 = area.y + my;
  const float w = area.width - 2.f * mx, h = area.height - 2.f * my;
  // Round shapes stay round: the unit square becomes the largest square that fits, centred.
  const float side = std::min(w, h);
  // For a 400 x 300 area with margin 0.1, the inner box is 320 x 240 and the side 240. The offsets
  // from the area's corner are 40 + 40 = 80 and 30 + 0 = 30, so (0.5, 0.5) lands on the centre,
  // (200, 150).
  const float ox = x0 + (w - side) * 0.5f, oy = y0 + (h - side) * 0.5f;
  auto map = [&](Vector2 p) { return Vector2(ox + p.x * side, oy + p.y * side); };
  // A step of zero or less would break the division below.
  if (stepPx <= 0.f) stepPx = 1.f;

  std::vector<Stroke> out;
  for (const Stroke& unit : drawing) {
    Stroke px;
    for (size_t i = 0; i < unit.size(); ++i) {
      Vector2 p = map(unit[i]);
      if (i == 0) {
        px.push_back(p);
        continue;
      }
      Vector2 from = px.back();
      // Rounded up so that no piece exceeds the step: 25 px at a step of 10 gives 3 pieces of
      // about 8.3 px. The minimum of 1 keeps a repeated point, whose distance is 0, in the stroke.
      const int pieces = std::max(1, static_cast<int>(std::ceil(Vector2::Distance(from, p) / stepPx)));
      for (int k = 1; k <= pieces; ++k) px.push_back(Vector2::Lerp(from, p, static_cast<float>(k) / pieces));
    }
    out.push_back(std::move(px));
  }
  return out;
}

}  // namespace autopilot
