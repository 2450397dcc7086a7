#include "engine/tube/TubeMesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tube/Spline.h"
#include "engine/tube/TubeRenderer.h"

using namespace engine;

namespace {

std::vector<Vector3> Zigzag(int n) {
  std::vector<Vector3> p;
  for (int i = 0; i < n; ++i) p.emplace_back(static_cast<float>(i) * 0.5f, (i % 2) * 0.4f, std::sin(i * 0.3f));
  return p;
}

// A closed surface crosses every edge as often one way as the other (zero-area triangles aside).
bool IsClosed(const Mesh& m) {
  // Positions are welded first: seams and cap rims duplicate vertices.
  std::map<std::tuple<long, long, long>, uint32_t> weld;
  std::vector<uint32_t> id(m.vertices().size());
  for (size_t i = 0; i < m.vertices().size(); ++i) {
    const Vector3& v = m.vertices()[i];
    auto key = std::make_tuple(std::lround(v.x * 1e4), std::lround(v.y * 1e4), std::lround(v.z * 1e4));
    id[i] = weld.emplace(key, static_cast<uint32_t>(weld.size())).first->second;
  }
  std::map<std::pair<uint32_t, uint32_t>, int> edges;
  const auto& t = m.triangles();
  for (size_t i = 0; i < t.size(); i += 3) {
    uint32_t x = id[t[i]], y = id[t[i + 1]], z = id[t[i + 2]];
    if (x == y || y == z || x == z) continue;  // zero-area triangles cover nothing
    edges[{x, y}]++;
    edges[{y, z}]++;
    edges[{z, x}]++;
  }
  for (auto& [e, n] : edges) {
    auto back = edges.find({e.second, e.first});
    if (back == edges.end() || back->second != n) return false;
  }
  return true;
}

}  // namespace

struct TubeCase {
  int points, sides;
  bool caps;
};

class TubeCounts : public ::testing::TestWithParam<TubeCase> {};

TEST_P(TubeCounts, VertexAndTriangleCountsMatchTheLayout) {
  auto c = GetParam();
  TubeSettings s;
  s.sides = c.sides;
  s.caps = c.caps;
  Mesh m;
  TubeMesh::Build(Zigzag(c.points), 0.2f, s, m);
  int ring = c.sides + 1;
  int rings = std::max(c.points, 2);
  int rows = TubeMesh::CapRows(s);  // half-sphere caps: rows of a ring, then the pole
  EXPECT_EQ(m.vertexCount(), rings * ring + (c.caps ? 2 * (rows * ring + 1) : 0));
  EXPECT_EQ(static_cast<int>(m.triangles().size()) / 3,
            (rings - 1) * 2 * c.sides + (c.caps ? 2 * ((rows - 1) * 2 * c.sides + c.sides) : 0));
  EXPECT_EQ(m.vertexCount(), TubeMesh::VertexCount(c.points, s));
  EXPECT_EQ(static_cast<int>(m.triangles().size()) / 3, TubeMesh::TriangleCount(c.points, s));
  EXPECT_EQ(m.normals().size(), m.vertices().size());
  EXPECT_EQ(m.uv().size(), m.vertices().size());
  EXPECT_EQ(IsClosed(m), c.caps);
}

INSTANTIATE_TEST_SUITE_P(Layouts, TubeCounts,
                         ::testing::Values(TubeCase{2, 8, true}, TubeCase{10, 12, true}, TubeCase{10, 6, false},
                                           TubeCase{1, 8, true}, TubeCase{300, 5, true}));

TEST(TubeMesh, NormalsPointOutwardAndFacesAgree) {
  TubeSettings s;
  s.sides = 10;
  Mesh m;
  std::vector<Vector3> pts{{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {2, 2, 1}};
  TubeMesh::Build(pts, 0.25f, s, m);
  const auto& v = m.vertices();
  const auto& n = m.normals();
  int body = static_cast<int>(pts.size()) * (s.sides + 1);
  for (int i = 0; i < body; ++i) {
    const Vector3& c = pts[static_cast<size_t>(i / (s.sides + 1))];
    EXPECT_NEAR(Vector3::Distance(v[i], c), 0.25f, 1e-4f);
    EXPECT_NEAR(n[i].magnitude(), 1.f, 1e-4f);
    EXPECT_GT(Vector3::Dot(n[i], v[i] - c), 0.f);
  }
  // Front faces: the face normal agrees with the vertex normals (caps included).
  const auto& t = m.triangles();
  for (size_t i = 0; i < t.size(); i += 3) {
    Vector3 f = Vector3::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
    if (f.magnitude() < 1e-8f) continue;
    EXPECT_GT(Vector3::Dot(f, n[t[i]] + n[t[i + 1]] + n[t[i + 2]]), 0.f) << "triangle " << i / 3;
  }
}

TEST(TubeMesh, BoundsCoverTheRadiusAndPerPointRadii) {
  Mesh m;
  TubeMesh::Build({{0, 0, 0}, {4, 0, 0}}, std::vector<float>{0.5f, 1.5f}, TubeSettings{}, m);
  // Round caps reach one end radius past each end.
  EXPECT_NEAR(m.bounds().min().x, -0.5f, 1e-4f);
  EXPECT_NEAR(m.bounds().max().x, 5.5f, 1e-4f);
  EXPECT_NEAR(m.bounds().max().y, 1.5f, 1e-3f);
  EXPECT_NEAR(m.bounds().min().y, -1.5f, 1e-3f);
  // Caps keep each end's radius.
  float first = 0, last = 0;
  for (const auto& v : m.vertices()) {
    if (std::fabs(v.x) < 1e-4f) first = std::max(first, std::fabs(v.y));
    if (std::fabs(v.x - 4) < 1e-4f) last = std::max(last, std::fabs(v.y));
  }
  EXPECT_NEAR(first, 0.5f, 1e-3f);
  EXPECT_NEAR(last, 1.5f, 1e-3f);
}

TEST(TubeMesh, DegenerateInputs) {
  Mesh m;
  TubeMesh::Build({}, 0.2f, TubeSettings{}, m);
  EXPECT_EQ(m.vertexCount(), 0);
  // A tap: two points on the same spot gives a closed ball of the tube's radius.
  TubeMesh::Build({{1, 1, 1}, {1, 1, 1}}, 0.2f, TubeSettings{}, m);
  EXPECT_GT(m.vertexCount(), 0);
  EXPECT_TRUE(IsClosed(m));
  EXPECT_NEAR(m.bounds().extents.magnitude(), std::sqrt(3.f) * 0.2f, 0.02f);
  for (const auto& v : m.vertices()) EXPECT_FALSE(std::isnan(v.x) || std::isnan(v.y) || std::isnan(v.z));
  // A straight line along +y (parallel to the frame's first guess) still gives a round tube.
  TubeMesh::Build({{0, 0, 0}, {0, 1, 0}, {0, 2, 0}}, 0.3f, TubeSettings{}, m);
  EXPECT_NEAR(m.bounds().extents.x, 0.3f, 1e-3f);
  EXPECT_NEAR(m.bounds().extents.z, 0.3f, 0.02f);
}

TEST(TubeMesh, CapUvsStayInTheCapRectangle) {
  TubeSettings s;
  s.capUV = Rect(0, 0, 1.f / 3, 1.f / 3);
  Mesh m;
  TubeMesh::Build(Zigzag(5), 0.2f, s, m);
  int body = 5 * (s.sides + 1);
  for (int i = body; i < m.vertexCount(); ++i) {
    EXPECT_GE(m.uv()[i].x, -1e-5f);
    EXPECT_LE(m.uv()[i].x, 1.f / 3 + 1e-5f);
    EXPECT_GE(m.uv()[i].y, -1e-5f);
    EXPECT_LE(m.uv()[i].y, 1.f / 3 + 1e-5f);
  }
}

TEST(Spline, CatmullRomPassesThroughControlsWithTheAskedCount) {
  std::vector<Vector3> c{{0, 0, 0}, {1, 2, 0}, {3, 2, 1}, {4, 0, 0}};
  auto s = Spline::SampleCatmullRom(c, 31);
  ASSERT_EQ(s.size(), 31u);
  EXPECT_EQ(s.front(), c.front());
  EXPECT_EQ(s.back(), c.back());
  EXPECT_EQ(s[10], c[1]);  // 30 intervals over 3 segments
  EXPECT_EQ(s[20], c[2]);
  auto d = Spline::Subdivide(c, 4);
  EXPECT_EQ(d.size(), 13u);
  EXPECT_EQ(Spline::SampleCatmullRom({{1, 1, 1}}, 10).size(), 1u);
}

TEST(TubeRenderer, OwnsItsMeshAndRebuildsOnNewPoints) {
  Runtime rt;
  GameObject* go = GameObject::Create("Body Part 0");
  auto* tube = go->AddComponent<TubeRenderer>();
  tube->radius = 0.15f;
  tube->dynamicMesh = true;
  tube->SetPoints({{0, 0, 0}, {1, 0, 0}});
  ASSERT_NE(go->GetComponent<MeshRenderer>(), nullptr);
  auto* filter = go->GetComponent<MeshFilter>();
  ASSERT_NE(filter, nullptr);
  EXPECT_EQ(filter->sharedMesh.get(), tube->mesh());
  EXPECT_TRUE(tube->mesh()->isDynamic());
  uint64_t v0 = tube->mesh()->version();
  int n0 = tube->mesh()->vertexCount();
  tube->SetPoints({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
  EXPECT_GT(tube->mesh()->version(), v0);
  EXPECT_EQ(tube->mesh()->vertexCount(), n0 + tube->sides + 1);
  EXPECT_NEAR(go->GetComponent<MeshRenderer>()->bounds().size().x, 2.f + 2.f * 0.15f, 1e-3f);  // round ends
}

// A finger's stroke: a point every pixel, and loops smaller than the tube is thick (a head drawn as a dot-sized
// circle). No face may turn inside out (the dark star spikes), the dense points are thinned to a few per
// radius, and the round ends continue the body's last ring with its own normals (no seam in the surface or in
// the outline drawn along the normals).
TEST(TubeMesh, DenseStrokesAndTightLoopsStayOutsideInAndEndsAreWelded) {
  const float r = 0.2f;
  struct Case {
    const char* what;
    float loopRadius;
  };
  for (const Case& c : {Case{"loop half the tube's radius", 0.5f * r}, Case{"loop of twice the radius", 2.f * r},
                        Case{"hairpin", 0.f}}) {
    SCOPED_TRACE(c.what);
    std::vector<Vector3> pts;
    for (int i = 0; i <= 400; ++i) {
      const float t = static_cast<float>(i) / 400.f;
      if (c.loopRadius > 0.f)
        pts.emplace_back(c.loopRadius * std::sin(t * 2.2f * Mathf::PI), c.loopRadius * std::cos(t * 2.2f * Mathf::PI), 0.f);
      else
        pts.emplace_back(t < 0.5f ? t : 1.f - t, t < 0.5f ? 0.f : r, 0.f);  // back alongside, touching
    }
    TubeSettings s;
    Mesh m;
    TubeMesh::Build(pts, r, s, m);
    const auto& v = m.vertices();
    const auto& n = m.normals();
    const auto& t = m.triangles();
    int flipped = 0;
    for (size_t i = 0; i < t.size(); i += 3) {
      Vector3 f = Vector3::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
      if (f.magnitude() < 1e-6f * r * r) continue;  // folded flat: nothing to see
      if (Vector3::Dot(f, n[t[i]] + n[t[i + 1]] + n[t[i + 2]]) <= 0.f) ++flipped;
    }
    EXPECT_EQ(flipped, 0) << c.what;
    EXPECT_TRUE(IsClosed(m));
    const int ring = s.sides + 1;
    const int rings = (m.vertexCount() - 2 * (TubeMesh::CapRows(s) * ring + 1)) / ring;
    EXPECT_LT(rings, 60) << "one ring per input point";
    // Each cap's first row is the end ring: same places, same normals.
    const int firstCap = rings * ring, secondCap = firstCap + TubeMesh::CapRows(s) * ring + 1;
    for (int j = 0; j < ring; ++j) {
      EXPECT_EQ(v[firstCap + j], v[j]);
      EXPECT_EQ(n[firstCap + j], n[j]);
      EXPECT_EQ(v[secondCap + j], v[(rings - 1) * ring + j]);
      EXPECT_EQ(n[secondCap + j], n[(rings - 1) * ring + j]);
    }
  }
}
