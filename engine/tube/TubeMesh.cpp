#include "engine/tube/TubeMesh.h"

#include <algorithm>
#include <cmath>

#include "engine/tube/Spline.h"

namespace engine {

int TubeMesh::CapRows(const TubeSettings& s) { return std::max(2, std::max(3, s.sides) / 4); }

int TubeMesh::VertexCount(int points, const TubeSettings& s) {
  if (points <= 0) return 0;
  int sides = std::max(3, s.sides);
  int rings = std::max(points, 2);
  return rings * (sides + 1) + (s.caps ? 2 * (CapRows(s) * (sides + 1) + 1) : 0);
}

int TubeMesh::TriangleCount(int points, const TubeSettings& s) {
  if (points <= 0) return 0;
  int sides = std::max(3, s.sides);
  int rings = std::max(points, 2);
  return (rings - 1) * 2 * sides + (s.caps ? 2 * ((CapRows(s) - 1) * 2 * sides + sides) : 0);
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
    if (!pts.empty()) {
      // A finger adds a point every pixel: rings far closer than the radius only fold over one another in
      // every bend. The last point is kept where it is, in place of a kept one too close to it.
      const float gap = std::max(s.minSegment, s.spacing * std::max(r, rad.back()));
      if ((input[i] - pts.back()).sqrMagnitude() <= gap * gap) {
        const bool last = i + 1 == input.size();
        if (last && pts.size() > 1 &&
            (input[i] - pts.back()).sqrMagnitude() > s.minSegment * s.minSegment) {
          pts.back() = input[i];
          rad.back() = r;
        } else {
          rad.back() = std::max(rad.back(), r);
        }
        continue;
      }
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
  const int vcount = VertexCount(static_cast<int>(n), s);
  const int tcount = TriangleCount(static_cast<int>(n), s);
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
  // In a bend tighter than the radius the inner side of a ring lands behind the previous one: its faces would
  // turn inside out and show as dark spikes (stars on small loops). Such vertices stay on the previous ring's,
  // which leaves zero-area faces there instead; a few passes settle what one collapse uncovers.
  auto inverted = [&](size_t a, size_t b, size_t c) {
    const Vector3 f = Vector3::Cross(V[b] - V[a], V[c] - V[a]);
    return f.sqrMagnitude() > 1e-18f && Vector3::Dot(f, N[a] + N[b] + N[c]) <= 0.f;
  };
  for (int pass = 0; pass < 2 * sides; ++pass) {
    bool changed = false;
    for (size_t i = 1; i < n; ++i) {
      const Vector3 step = pts[i] - pts[i - 1];
      for (int j = 0; j < sides; ++j) {
        const size_t a = (i - 1) * static_cast<size_t>(ring) + static_cast<size_t>(j), b = a + 1;
        const size_t c = a + static_cast<size_t>(ring), d = c + 1;
        const bool behind = Vector3::Dot(V[c] - V[a], step) < 0.f || Vector3::Dot(V[d] - V[b], step) < 0.f;
        if (!behind && !inverted(a, b, c) && !inverted(b, d, c)) continue;
        if (V[c] == V[a] && V[d] == V[b]) continue;
        V[c] = V[a];
        V[d] = V[b];
        changed = true;
      }
      // The doubled seam vertex follows its twin.
      const size_t row = i * static_cast<size_t>(ring);
      if (!(V[row + static_cast<size_t>(sides)] == V[row])) {
        V[row] = V[row + static_cast<size_t>(sides)] = V[row - static_cast<size_t>(ring)];
        changed = true;
      }
    }
    if (!changed) break;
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
    // Round ends: a half sphere on each end ring. Its first row lies on the ring with the ring's normals, so
    // the surface and the outline drawn along the normals run on without a seam; its own copy of that row
    // carries the cap's texture coordinates.
    const Vector2 mid = s.capUV.center();
    const Vector2 half(s.capUV.width * 0.5f, s.capUV.height * 0.5f);
    const int rows = CapRows(s);
    for (int end = 0; end < 2; ++end) {
      const size_t i = end == 0 ? 0 : n - 1;
      const Vector3 axis = end == 0 ? -tan[i] : tan[i];
      const auto first = static_cast<uint32_t>(v);
      for (int k = 0; k < rows; ++k) {
        const float phi = 0.5f * Mathf::PI * static_cast<float>(k) / static_cast<float>(rows);
        const float c = std::cos(phi), sphi = std::sin(phi);
        for (int j = 0; j < ring; ++j, ++v) {
          const size_t js = static_cast<size_t>(j);
          const Vector3 dir = nor[i] * cs[js] + bin[i] * sn[js];
          const Vector3 normal = k == 0 ? dir : (dir * c + axis * sphi).normalized();
          // A column the bend folded onto the ring before keeps its cap rows there too.
          const Vector3& onRing = V[i * static_cast<size_t>(ring) + js];
          const bool folded = !(onRing == pts[i] + dir * rad[i]);
          V[v] = k == 0 || folded ? onRing : pts[i] + normal * rad[i];
          N[v] = normal;
          UV[v] = {mid.x + half.x * cs[js] * c, mid.y + half.y * sn[js] * c};
          lo = Vector3::Min(lo, V[v]);
          hi = Vector3::Max(hi, V[v]);
        }
      }
      const auto pole = static_cast<uint32_t>(v);
      V[v] = pts[i] + axis * rad[i];
      N[v] = axis;
      UV[v] = mid;
      lo = Vector3::Min(lo, V[v]);
      hi = Vector3::Max(hi, V[v]);
      ++v;
      // Rows run away from the body along `axis`: the end cap winds like the body, the start cap the other way.
      auto tri = [&](uint32_t a, uint32_t b, uint32_t c) {
        if (end == 1)
          I[t++] = a, I[t++] = b, I[t++] = c;
        else
          I[t++] = a, I[t++] = c, I[t++] = b;
      };
      for (int k = 0; k + 1 < rows; ++k)
        for (int j = 0; j < sides; ++j) {
          const uint32_t a = first + static_cast<uint32_t>(k * ring + j), b = a + 1;
          const uint32_t c = a + static_cast<uint32_t>(ring), d = c + 1;
          tri(a, b, c);
          tri(b, d, c);
        }
      for (int j = 0; j < sides; ++j) {
        const uint32_t a = first + static_cast<uint32_t>((rows - 1) * ring + j);
        tri(a, a + 1, pole);
      }
    }
  }
  Bounds b;
  b.SetMinMax(lo, hi);
  out.SetBounds(b);
}

}  // namespace engine
