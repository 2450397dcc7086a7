// The autopilot's drawings: every shape of the shipped library lands inside the drawing area with short
// finger steps, and a broken shapes file is refused with a reason.
#include <gtest/gtest.h>

#include "app/autopilot/ShapeLibrary.h"
#include "tests/support/TempDir.h"

using autopilot::ShapeLibrary;
using engine::Rect;
using engine::Vector2;

namespace {

const std::string kShapes = INKBRAWL_SOURCE_DIR "/content/autopilot/shapes.json";

// Three drawings in three areas give nine placements. Each one is checked for its stroke count,
// its bounds and the distance between neighbouring points.
TEST(ShapeLibrary, ShippedShapesStayInsideTheAreaWithShortSteps) {
  std::string error;
  auto lib = ShapeLibrary::Load(kShapes, &error);
  ASSERT_TRUE(lib) << error;
  const std::vector<std::string> names = {"stick figure", "blob with arms", "tall creature"};
  // The areas differ in proportion and origin: 440 x 600, a flat 300 x 120 at zero, and a narrow
  // 200 x 700 far from it. A mix-up of axes or a forgotten offset shows in at least one.
  for (const Rect& area : {Rect(40, 220, 440, 600), Rect(0, 0, 300, 120), Rect(100, 500, 200, 700)}) {
    for (const auto& name : names) {
      const auto* drawing = lib->Monster(name);
      ASSERT_NE(drawing, nullptr) << name;
      const float margin = 0.1f, step = 8.f;
      auto strokes = ShapeLibrary::Place(*drawing, area, margin, step);
      // One placed stroke per drawn element: none is dropped, joined or split.
      ASSERT_EQ(strokes.size(), drawing->size()) << name;
      // The margin is a fraction of each side, taken off both ends: the 300 x 120 area with 0.1
      // leaves x from 30 to 270 and y from 12 to 108.
      const Rect inner(area.x + area.width * margin, area.y + area.height * margin, area.width * (1 - 2 * margin),
                       area.height * (1 - 2 * margin));
      for (const auto& s : strokes) {
        // A stroke needs a start and an end; with a single point the step check below would have
        // nothing to measure.
        ASSERT_GE(s.size(), 2u) << name;
        for (size_t i = 0; i < s.size(); ++i) {
          EXPECT_GE(s[i].x, inner.xMin() - 0.01f) << name;
          EXPECT_LE(s[i].x, inner.xMax() + 0.01f) << name;
          EXPECT_GE(s[i].y, inner.yMin() - 0.01f) << name;
          EXPECT_LE(s[i].y, inner.yMax() + 0.01f) << name;
          // Steps are measured inside one stroke only; the jump from one stroke to the next has no
          // limit here.
          if (i > 0) EXPECT_LE(Vector2::Distance(s[i - 1], s[i]), step + 0.01f) << name;
        }
      }
    }
  }
  ASSERT_NE(lib->Weapon("sword"), nullptr);
}

// A circle of radius 0.5 fills the unit square. In a 400 x 100 area one scale has to serve both
// axes, the one the shorter side allows, so it comes out 100 across with its middle at x = 200.
// Scaling each axis by itself would make it 400 wide.
TEST(ShapeLibrary, RoundShapesStayRoundInAWideArea) {
  auto lib = ShapeLibrary::Parse(R"({"shapes": {"o": [{"circle": [0.5, 0.5, 0.5]}]},
                                     "weapons": {"w": [{"line": [0, 0, 1, 1]}]}})", nullptr);
  ASSERT_TRUE(lib);
  auto strokes = ShapeLibrary::Place(*lib->Monster("o"), Rect(0, 0, 400, 100), 0.f, 5.f);
  // The bounds start far outside the area, so the first point replaces all four.
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  for (Vector2 p : strokes[0]) minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minY = std::min(minY, p.y),
                               maxY = std::max(maxY, p.y);
  EXPECT_NEAR(maxX - minX, 100.f, 1.f);
  EXPECT_NEAR(maxY - minY, 100.f, 1.f);
  EXPECT_NEAR((minX + maxX) / 2, 200.f, 1.f);  // centred
}

// The element holding both a circle and a line also comes with empty weapons, yet the reason must
// name shapes/a.
TEST(ShapeLibrary, BrokenFilesAreRefusedWithAReason) {
  struct Case {
    const char* text;
    const char* reason;
  };
  const Case cases[] = {
      {"[1, 2]", "not a JSON object"},
      {R"({"weapons": {"w": [{"line": [0, 0, 1, 1]}]}})", "\"shapes\""},
      {R"({"shapes": {"a": [{"line": [0, 0, 1]}]}, "weapons": {"w": [{"line": [0, 0, 1, 1]}]}})", "shapes/a"},
      {R"({"shapes": {"a": [{"circle": [0.5, 0.5, 0.2], "line": [0, 0, 1, 1]}]}, "weapons": {}})", "shapes/a"},
      {R"({"shapes": {"a": [{"line": [0, 0, 1.5, 1]}]}, "weapons": {"w": [{"line": [0, 0, 1, 1]}]}})",
       "leaves the unit square"},
      {R"({"shapes": {"a": []}, "weapons": {"w": [{"line": [0, 0, 1, 1]}]}})", "non-empty"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ShapeLibrary::Parse(c.text, &error)) << c.text;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << " -> " << error;
  }
  std::string error;
  // A file that cannot be opened gives an error with its path, not an exception.
  EXPECT_FALSE(ShapeLibrary::Load("/nonexistent/shapes.json", &error));
  EXPECT_NE(error.find("/nonexistent/shapes.json"), std::string::npos);
}

}  // namespace
