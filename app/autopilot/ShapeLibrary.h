// The autopilot's drawings: monsters and weapons as strokes in the unit square, read from
// content/autopilot/shapes.json, and placed as finger paths inside a screen rectangle.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace autopilot {

using Stroke = std::vector<engine::Vector2>;
using Drawing = std::vector<Stroke>;

class ShapeLibrary {
 public:
  // Parses the shapes file's text; nullopt with `error` set when it is not what the file should hold.
  static std::optional<ShapeLibrary> Parse(const std::string& text, std::string* error);
  static std::optional<ShapeLibrary> Load(const std::string& path, std::string* error);

  // Unit-square strokes of a monster or a weapon, or null when there is none by that name.
  const Drawing* Monster(const std::string& name) const;
  const Drawing* Weapon(const std::string& name) const;
  std::vector<std::string> monsterNames() const;

  // Finger paths in screen pixels: the unit square mapped onto the largest centred square inside `area` shrunk
  // by `margin` (a fraction of each side), so circles stay round; points no further than `stepPx` apart so
  // that every frame's finger move stays short.
  static std::vector<Stroke> Place(const Drawing& drawing, const engine::Rect& area, float margin, float stepPx);

 private:
  std::map<std::string, Drawing> monsters_, weapons_;
};

}  // namespace autopilot
