/*
 * Reads the arena layout from JSON and tests it against the arena's fixed rules. Load throws at
 * the first thing it cannot read, while Check goes through a filled layout and collects a message
 * for each test that fails. BoxesFromRules builds the expected boxes from the obstacle positions,
 * and Check compares them with the listed ones. Load does not call Check, so the caller has to do
 * that before relying on the values.
 */
#include "ArenaLayout.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

using engine::NavMeshPartition;
using engine::Vector2;
using engine::Vector3;

namespace {

using Json = nlohmann::json;

// The file prints floats as single precision (26.299999 for 26.3).
constexpr float kTolerance = 1e-4f;

// Accepts whole numbers as well as fractions. The exception names only the key; Load adds the
// file's path.
float Num(const Json& j, const char* key) {
  if (!j.contains(key) || !j.at(key).is_number()) throw std::runtime_error(std::string("missing number \"") + key + "\"");
  return j.at(key).get<float>();
}

// Only the array's length is tested here. An element that is not a number makes the JSON library
// throw, and Load catches that too.
Vector3 Vec3(const Json& j) {
  if (!j.is_array() || j.size() != 3) throw std::runtime_error("expected [x, y, z], got " + j.dump());
  return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

// The z coordinate goes into the vector's y, which is why later code reads obstacles[i].y as z.
// The file's order is kept, because obstacles are numbered by it and the first spawns form the
// smaller enemy sets.
std::vector<Vector2> PointsXZ(const Json& j, const char* key) {
  if (!j.contains(key) || !j.at(key).is_array()) throw std::runtime_error(std::string("missing list \"") + key + "\"");
  std::vector<Vector2> out;
  for (const Json& p : j.at(key)) {
    if (!p.is_array() || p.size() != 2) throw std::runtime_error(std::string("expected [x, z] in \"") + key + "\"");
    out.emplace_back(p[0].get<float>(), p[1].get<float>());
  }
  return out;
}

// The tolerance grows with b once b is beyond 1, so the expected value belongs second. For 26.3 a
// difference of about 0.0026 passes; for 0 the limit is 0.0001.
bool Near(float a, float b) { return std::fabs(a - b) <= kTolerance * std::max(1.f, std::fabs(b)); }
bool Near(const Vector3& a, const Vector3& b) { return Near(a.x, b.x) && Near(a.y, b.y) && Near(a.z, b.z); }

std::string Str(const Vector3& v) {
  std::ostringstream s;
  s << "[" << v.x << ", " << v.y << ", " << v.z << "]";
  return s.str();
}

}  // namespace

ArenaLayout ArenaLayout::Load(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read the arena layout " + path);
  // Errors from the parser, from at() and from the helpers above all derive from std::exception,
  // so one handler can put the path in front of them.
  try {
    Json j = Json::parse(in);
    ArenaLayout l;
    const Json& cap = j.at("capsule");
    l.capsuleRadius = Num(cap, "radius");
    l.capsuleHeight = Num(cap, "total_height");
    l.capsuleCentreY = Num(cap, "centre_y");
    const Json& pl = j.at("player");
    l.playerRadius = Num(pl, "radius");
    l.playerSpeed = Num(pl, "speed");
    l.playerTheta0 = Num(pl, "theta0");
    const Json& nav = j.at("navmesh_params");
    auto& b = l.bake;
    b.cellSize = Num(nav, "cell_size");
    b.cellHeight = Num(nav, "cell_height");
    b.agentRadius = Num(nav, "agent_radius");
    b.agentHeight = Num(nav, "agent_height");
    b.agentMaxClimb = Num(nav, "agent_max_climb");
    b.agentMaxSlope = Num(nav, "agent_max_slope");
    // Whole-number settings are read as floats and cut to int, so 8.7 would become 8.
    b.regionMinSize = static_cast<int>(Num(nav, "region_min_size"));
    b.regionMergeSize = static_cast<int>(Num(nav, "region_merge_size"));
    b.edgeMaxLength = Num(nav, "edge_max_length");
    b.edgeMaxError = Num(nav, "edge_max_error");
    b.vertsPerPoly = static_cast<int>(Num(nav, "verts_per_poly"));
    b.detailSampleDistance = Num(nav, "detail_sample_distance");
    b.detailSampleMaxError = Num(nav, "detail_sample_max_error");
    // Recast's sample numbering: 0 watershed, 1 monotone, 2 layers.
    switch (static_cast<int>(Num(nav, "sample_partition_type"))) {
      case 0: b.partition = NavMeshPartition::Watershed; break;
      case 1: b.partition = NavMeshPartition::Monotone; break;
      case 2: b.partition = NavMeshPartition::Layers; break;
      default: throw std::runtime_error("unknown sample_partition_type");
    }
    for (const Json& box : j.at("static_boxes"))
      l.staticBoxes.push_back({box.at("name").get<std::string>(), Vec3(box.at("centre")), Vec3(box.at("half_extents"))});
    l.obstacles = PointsXZ(j, "obstacles_xz");
    l.spawns = PointsXZ(j, "enemies_xz");
    return l;
  } catch (const std::exception& e) {
    throw std::runtime_error("broken arena layout " + path + ": " + e.what());
  }
}

// The ground and the four walls come first, then the obstacles in the order given. Check compares
// by index and name, so this order is part of the rule: 40 obstacles give 45 boxes.
std::vector<ArenaBox> ArenaLayout::BoxesFromRules(const std::vector<Vector2>& obstacles) {
  constexpr float kHalf = 30.f;       // ground and wall length / 2
  constexpr float kInner = 29.f;      // inner wall faces
  constexpr float kWallHalfH = 1.5f;  // 3 high
  constexpr float kWallHalfT = 0.5f;  // 1 thick
  // A wall's centre lies half its thickness beyond the inner face, at 29 + 0.5 = 29.5. The wall
  // then spans 29 to 30 and ends flush with the ground's edge.
  std::vector<ArenaBox> boxes = {
      {"Ground", {0, -0.5f, 0}, {kHalf, 0.5f, kHalf}},
      {"WallN", {0, kWallHalfH, -(kInner + kWallHalfT)}, {kHalf, kWallHalfH, kWallHalfT}},
      {"WallS", {0, kWallHalfH, kInner + kWallHalfT}, {kHalf, kWallHalfH, kWallHalfT}},
      {"WallW", {-(kInner + kWallHalfT), kWallHalfH, 0}, {kWallHalfT, kWallHalfH, kHalf}},
      {"WallE", {kInner + kWallHalfT, kWallHalfH, 0}, {kWallHalfT, kWallHalfH, kHalf}},
  };
  // A centre at height 1 with half extent 1 makes the box reach from 0 to 2, resting on the
  // ground.
  for (size_t i = 0; i < obstacles.size(); ++i)
    boxes.push_back({"Obstacle" + std::to_string(i), {obstacles[i].x, 1.f, obstacles[i].y}, {1, 1, 1}});
  return boxes;
}

// A failed test does not stop the later ones, so one call reports the disagreements together.
std::vector<std::string> ArenaLayout::Check(int maxEnemies) const {
  std::vector<std::string> bad;
  auto expect = [&](bool ok, const std::string& what) {
    if (!ok) bad.push_back(what);
  };
  // The workload's constants.
  expect(Near(capsuleRadius, 0.3f) && Near(capsuleHeight, 1.6f) && Near(capsuleCentreY, 0.8f),
         "capsule is not radius 0.3, height 1.6, centre 0.8");
  expect(Near(playerRadius, 8.f) && Near(playerSpeed, 4.f) && Near(playerTheta0, 0.f),
         "player does not circle at radius 8, 4 units/s from angle 0");
  const auto& b = bake;
  expect(Near(b.cellSize, 0.3f) && Near(b.cellHeight, 0.2f) && Near(b.agentRadius, 0.3f) &&
             Near(b.agentHeight, 1.6f) && Near(b.agentMaxClimb, 0.9f) && Near(b.agentMaxSlope, 45.f) &&
             b.regionMinSize == 8 && b.regionMergeSize == 20 && Near(b.edgeMaxLength, 12.f) &&
             Near(b.edgeMaxError, 1.3f) && b.vertsPerPoly == 6 && Near(b.detailSampleDistance, 6.f) &&
             Near(b.detailSampleMaxError, 1.f) && b.partition == NavMeshPartition::Watershed,
         "navigation bake settings differ from the workload's");
  expect(obstacles.size() == 40, "expected 40 obstacles, found " + std::to_string(obstacles.size()));
  // This is a lower limit, so spare spawns are fine. The cast keeps the comparison between signed
  // numbers.
  expect(static_cast<int>(spawns.size()) >= maxEnemies,
         "expected at least " + std::to_string(maxEnemies) + " spawns, found " + std::to_string(spawns.size()));

  // The listed boxes are exactly the ones the rules give.
  const std::vector<ArenaBox> rules = BoxesFromRules(obstacles);
  expect(rules.size() == staticBoxes.size(), "expected " + std::to_string(rules.size()) + " static boxes, found " +
                                                 std::to_string(staticBoxes.size()));
  // The shorter list sets the limit, so a wrong count gives the message above and no read past the
  // end. A box missing in the middle shifts those after it, and they are then reported as well.
  for (size_t i = 0; i < std::min(rules.size(), staticBoxes.size()); ++i) {
    const ArenaBox& want = rules[i];
    const ArenaBox& got = staticBoxes[i];
    expect(got.name == want.name, "static box " + std::to_string(i) + " is \"" + got.name + "\", expected \"" +
                                      want.name + "\"");
    expect(Near(got.centre, want.centre) && Near(got.halfExtents, want.halfExtents),
           "static box " + got.name + " at " + Str(got.centre) + " half " + Str(got.halfExtents) + ", expected " +
               Str(want.centre) + " half " + Str(want.halfExtents));
  }

  // Every spawn stands free: inside the walls and off every obstacle, with the capsule's radius to spare.
  const float inner = 29.f - capsuleRadius;
  // With radius 0.3 a spawn may lie up to 28.7 from the middle on each axis, and must be at least
  // 1.3 from an obstacle's centre on one axis or the other. Corners count as square: 1.25 off on
  // both axes fails, though a round capsule would clear the corner.
  for (size_t i = 0; i < spawns.size(); ++i) {
    const Vector2 s = spawns[i];
    bool ok = std::fabs(s.x) <= inner && std::fabs(s.y) <= inner;
    for (const Vector2& o : obstacles)
      ok = ok && (std::fabs(s.x - o.x) >= 1.f + capsuleRadius || std::fabs(s.y - o.y) >= 1.f + capsuleRadius);
    expect(ok, "spawn " + std::to_string(i) + " is inside a wall or an obstacle");
  }
  return bad;
}
