#include "engine/tube/TubeMesh.h"

#include <algorithm>
#include <cmath>

#include "engine/tube/Spline.h"

namespace engine {

int TubeMesh::VertexCount(int points, const TubeSettings& s) {
  if (points <= 0) return 0;
  int sides = std::max(3, s.sides);
  int rings = std::max(points, 2);
  return rings * (sides + 1) + (s.caps ? 2 * (sides + 1) : 0);
}

int TubeMesh::TriangleCount(int points, const TubeSettings& s) {
  if (points <= 0) return 0;
  int sides = std::max(3, s.sides);
  int rings = std::max(points, 2);
  return (rings - 1) * 2 * sides + (s.caps ? 2 * sides : 0);
}

void TubeMesh::Build(const std::vector<Vector3>& points, float radius, const TubeSettings& s, Mesh& out) {
  Build(points, std::vector<float>{radius}, s, out);
}

void TubeMesh::Build(const std::vector<Vector3>& input, const std::vector<float>& radiiIn, const TubeSettings& s,
                     Mesh& out) {
  const int sides = std::max(3, s.sides);
  // Distinct points, with their radii.
  std::vector<Vector3> pts;
  std::vector<float> rad;
  pts.reserve(input.size());
  rad.reserve(input.size());
  for (size_t i = 0; i < input.size(); ++i) {
    float r = i < radiiIn.size() ? radiiIn[i] : (radiiIn.empty() ? 1.f : radiiIn.back());
    if (!pts.empty() && (input[i] - pts.back()).sqrMagnitude() <= s.minSegment * s.minSegment) {
      rad.back() = std::max(rad.back(), r);
      continue;
    }
    pts.push_back(input[i]);
    rad.push_back(r);
  }
  if (s.smoothing > 1 && pts.size() > 2) {
    std::vector<Vector3> smooth = Spline::Subdivide(pts, s.smoothing);
    std::vector<float> r2(smooth.size());
    for (size_t k = 0; k < smooth.size(); ++k) {
      float u = static_cast<float>(k) / static_cast<float>(s.smoothing);
      auto i = std::min(static_cast<size_t>(u), rad.size() - 2);
      r2[k] = Mathf::Lerp(rad[i], rad[i + 1], u - static_cast<float>(i));
    }
    pts = std::move(smooth);
    rad = std::move(r2);
  }
  if (pts.empty()) {
    out.Clear();
    return;
  }
  if (pts.size() == 1) {
    pts.push_back(pts[0]);
    rad.push_back(rad[0]);
  }
  const size_t n = pts.size();

  // Tangents, and frames carried along by projection (no twist where the line bends).
  std::vector<Vector3> tan(n);
  for (size_t i = 0; i < n; ++i) {
    Vector3 d = pts[std::min(i + 1, n - 1)] - pts[i > 0 ? i - 1 : 0];
    tan[i] = d.sqrMagnitude() > 1e-12f ? d.normalized() : (i > 0 ? tan[i - 1] : Vector3::forward());
  }
  auto perpendicular = [](const Vector3& t) {
    Vector3 p = Vector3::Cross(t, std::fabs(t.y) < 0.9f ? Vector3::up() : Vector3::right());
    return p.normalized();
  };
  std::vector<Vector3> nor(n), bin(n);
  nor[0] = perpendicular(tan[0]);
  for (size_t i = 0; i < n; ++i) {
    if (i > 0) {
      Vector3 p = nor[i - 1] - tan[i] * Vector3::Dot(nor[i - 1], tan[i]);
      nor[i] = p.sqrMagnitude() > 1e-10f ? p.normalized() : perpendicular(tan[i]);
    }
    bin[i] = Vector3::Cross(tan[i], nor[i]);
  }

  const int ring = sides + 1;
  const int vcount = static_cast<int>(n) * ring + (s.caps ? 2 * ring : 0);
  const int tcount = static_cast<int>(n - 1) * 2 * sides + (s.caps ? 2 * sides : 0);
  auto& V = out.EditVertices();
  auto& N = out.EditNormals();
  auto& UV = out.EditUVs();
  auto& I = out.EditTriangles();
  out.EditColors().clear();
  V.resize(static_cast<size_t>(vcount));
  N.resize(static_cast<size_t>(vcount));
  UV.resize(static_cast<size_t>(vcount));
  I.resize(static_cast<size_t>(tcount) * 3);

  std::vector<float> cs(static_cast<size_t>(ring)), sn(static_cast<size_t>(ring));
  for (int j = 0; j < ring; ++j) {
    float a = 2.f * Mathf::PI * static_cast<float>(j % sides) / static_cast<float>(sides);
    cs[static_cast<size_t>(j)] = std::cos(a);
    sn[static_cast<size_t>(j)] = std::sin(a);
  }
  Vector3 lo = pts[0], hi = pts[0];
  float along = 0.f;
  size_t v = 0;
  for (size_t i = 0; i < n; ++i) {
    if (i > 0) along += (pts[i] - pts[i - 1]).magnitude();
    float r = rad[i];
    float vcoord = along / std::max(2.f * Mathf::PI * r, 1e-6f);
    for (int j = 0; j < ring; ++j, ++v) {
      Vector3 dir = nor[i] * cs[static_cast<size_t>(j)] + bin[i] * sn[static_cast<size_t>(j)];
      V[v] = pts[i] + dir * r;
      N[v] = dir;
      UV[v] = {static_cast<float>(j) / static_cast<float>(sides), vcoord};
      lo = Vector3::Min(lo, V[v]);
      hi = Vector3::Max(hi, V[v]);
    }
  }
  size_t t = 0;
  for (size_t i = 0; i + 1 < n; ++i)
    for (int j = 0; j < sides; ++j) {
      auto a = static_cast<uint32_t>(i * static_cast<size_t>(ring) + static_cast<size_t>(j));
      uint32_t b = a + 1, c = a + static_cast<uint32_t>(ring), d = c + 1;
      I[t++] = a, I[t++] = b, I[t++] = c;
      I[t++] = b, I[t++] = d, I[t++] = c;
    }
  if (s.caps) {
    Vector2 mid = s.capUV.center();
    Vector2 half(s.capUV.width * 0.5f, s.capUV.height * 0.5f);
    for (int end = 0; end < 2; ++end) {
      size_t i = end == 0 ? 0 : n - 1;
      Vector3 normal = end == 0 ? -tan[i] : tan[i];
      auto centre = static_cast<uint32_t>(v);
      V[v] = pts[i];
      N[v] = normal;
      UV[v] = mid;
      ++v;
      for (int j = 0; j < sides; ++j, ++v) {
        Vector3 dir = nor[i] * cs[static_cast<size_t>(j)] + bin[i] * sn[static_cast<size_t>(j)];
        V[v] = pts[i] + dir * rad[i];
        N[v] = normal;
        UV[v] = {mid.x + half.x * cs[static_cast<size_t>(j)], mid.y + half.y * sn[static_cast<size_t>(j)]};
      }
      for (int j = 0; j < sides; ++j) {
        uint32_t a = centre + 1 + static_cast<uint32_t>(j);
        uint32_t b = centre + 1 + static_cast<uint32_t>((j + 1) % sides);
        if (end == 0)
          I[t++] = centre, I[t++] = b, I[t++] = a;
        else
          I[t++] = centre, I[t++] = a, I[t++] = b;
      }
    }
  }
  Bounds b;
  b.SetMinMax(lo, hi);
  out.SetBounds(b);
}

}  // namespace engine
