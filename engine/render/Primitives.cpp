#include "engine/render/Primitives.h"

#include <array>
#include <cmath>
#include <iterator>

#include "engine/core/Runtime.h"

namespace engine {

namespace {

struct ProfilePoint {
  float r, y, nr, ny;  // radius and height; normal in the (radial, up) plane
  float v;             // texture v
};

// Sweeps a profile around the y axis; rings of segments + 1 vertices so that u wraps cleanly.
void Lathe(const std::vector<ProfilePoint>& profile, int segments, std::vector<Vector3>& pos,
           std::vector<Vector3>& nrm, std::vector<Vector2>& uv, std::vector<uint32_t>& idx) {
  auto base = static_cast<uint32_t>(pos.size());
  for (const auto& p : profile) {
    for (int j = 0; j <= segments; ++j) {
      float a = 2.f * Mathf::PI * static_cast<float>(j) / static_cast<float>(segments);
      float cs = std::cos(a), sn = std::sin(a);
      pos.emplace_back(p.r * cs, p.y, p.r * sn);
      nrm.push_back(Vector3(p.nr * cs, p.ny, p.nr * sn).normalized());
      uv.emplace_back(static_cast<float>(j) / static_cast<float>(segments), p.v);
    }
  }
  auto ring = static_cast<uint32_t>(segments + 1);
  for (uint32_t i = 0; i + 1 < profile.size(); ++i) {
    // At a pole (radius 0) one triangle of each quad has no area: left out, it still costs to draw.
    const bool poleAbove = std::fabs(profile[i].r) < 1e-6f, poleBelow = std::fabs(profile[i + 1].r) < 1e-6f;
    for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j) {
      uint32_t a = base + i * ring + j, b = a + 1, c = a + ring, d = c + 1;
      if (!poleAbove) idx.insert(idx.end(), {a, b, c});
      if (!poleBelow) idx.insert(idx.end(), {b, d, c});
    }
  }
}

void Finish(Mesh& m, std::vector<Vector3> pos, std::vector<Vector3> nrm, std::vector<Vector2> uv,
            std::vector<uint32_t> idx) {
  m.SetVertices(std::move(pos));
  m.SetNormals(std::move(nrm));
  m.SetUVs(std::move(uv));
  m.SetTriangles(std::move(idx));
  Primitives::OrientOutward(m);
  m.RecalculateBounds();
}

void HemisphereProfile(std::vector<ProfilePoint>& out, float centerY, bool top, int rings, float v0, float v1) {
  for (int i = 0; i <= rings; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(rings);
    float phi = top ? t * Mathf::PI * 0.5f : Mathf::PI * 0.5f + t * Mathf::PI * 0.5f;  // from the pole down
    float s = std::sin(phi), c = std::cos(phi);
    out.push_back({0.5f * s, centerY + 0.5f * c, s, c, v1 + (v0 - v1) * t});
  }
}

// Round primitives in levels of detail: segments around and rings per half turn. The coarser levels keep
// the facets' deviation from the true outline under half a pixel at the sizes they are drawn at (a polygon of n
// sides strays by r (1 - cos(pi / n)) from its circle of radius r).
struct Detail {
  int segments, rings;
  float belowPixels;  // drawn while one unit (the primitive's diameter) covers fewer pixels than this
};
// Below 7.4 pixels across six sides are within half a pixel, below 3.4 four: the eyes and limbs of a far crowd.
constexpr Detail kDetails[] = {{18, 12, 0.f}, {12, 6, 28.f}, {8, 4, 12.f}, {6, 4, 7.4f}, {4, 2, 3.4f}};

MeshPtr Build(PrimitiveType type, const Detail& detail = kDetails[0]) {
  auto m = std::make_shared<Mesh>(Primitives::Name(type));
  std::vector<Vector3> pos, nrm;
  std::vector<Vector2> uv;
  std::vector<uint32_t> idx;
  switch (type) {
    case PrimitiveType::Sphere: {
      std::vector<ProfilePoint> prof;
      const int rings = detail.rings;
      for (int i = 0; i <= rings; ++i) {
        float phi = Mathf::PI * static_cast<float>(i) / rings;
        float s = std::sin(phi), c = std::cos(phi);
        prof.push_back({0.5f * s, 0.5f * c, s, c, 1.f - static_cast<float>(i) / rings});
      }
      Lathe(prof, detail.segments, pos, nrm, uv, idx);
      break;
    }
    case PrimitiveType::Capsule: {
      std::vector<ProfilePoint> prof;
      HemisphereProfile(prof, 0.5f, true, detail.rings / 2, 0.75f, 1.f);
      HemisphereProfile(prof, -0.5f, false, detail.rings / 2, 0.f, 0.25f);
      Lathe(prof, detail.segments, pos, nrm, uv, idx);
      break;
    }
    case PrimitiveType::Cylinder: {
      Lathe({{0.5f, 1.f, 1.f, 0.f, 1.f}, {0.5f, -1.f, 1.f, 0.f, 0.f}}, 20, pos, nrm, uv, idx);
      Lathe({{0.f, 1.f, 0.f, 1.f, 1.f}, {0.5f, 1.f, 0.f, 1.f, 0.f}}, 20, pos, nrm, uv, idx);
      Lathe({{0.5f, -1.f, 0.f, -1.f, 1.f}, {0.f, -1.f, 0.f, -1.f, 0.f}}, 20, pos, nrm, uv, idx);
      break;
    }
    case PrimitiveType::Cube: {
      const std::array<Vector3, 6> normals{Vector3::right(), Vector3::left(),    Vector3::up(),
                                           Vector3::down(),  Vector3::forward(), Vector3::back()};
      for (const Vector3& n : normals) {
        Vector3 t = std::fabs(n.y) > 0.5f ? Vector3::right() : Vector3::up();
        Vector3 b = Vector3::Cross(n, t);
        auto base = static_cast<uint32_t>(pos.size());
        const std::array<Vector2, 4> corners{Vector2(-1, -1), Vector2(1, -1), Vector2(1, 1), Vector2(-1, 1)};
        for (Vector2 c : corners) {
          pos.push_back((n + t * c.x + b * c.y) * 0.5f);
          nrm.push_back(n);
          uv.emplace_back((c.x + 1) * 0.5f, (c.y + 1) * 0.5f);
        }
        idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
      }
      break;
    }
    case PrimitiveType::Plane: {
      const int n = 10;
      for (int z = 0; z <= n; ++z)
        for (int x = 0; x <= n; ++x) {
          pos.emplace_back(static_cast<float>(x) - 5.f, 0.f, static_cast<float>(z) - 5.f);
          nrm.push_back(Vector3::up());
          uv.emplace_back(static_cast<float>(x) / n, static_cast<float>(z) / n);
        }
      for (uint32_t z = 0; z < n; ++z)
        for (uint32_t x = 0; x < n; ++x) {
          uint32_t a = z * (n + 1) + x, b = a + 1, c = a + n + 1, d = c + 1;
          idx.insert(idx.end(), {a, b, c, b, d, c});
        }
      break;
    }
    case PrimitiveType::Quad:
      pos = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
      nrm.assign(4, Vector3::back());
      uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
      idx = {0, 1, 2, 0, 2, 3};
      break;
    case PrimitiveType::None:
      break;
  }
  Finish(*m, std::move(pos), std::move(nrm), std::move(uv), std::move(idx));
  if (type == PrimitiveType::Sphere) m->SetRoundShape({0.5f, 0.f});
  if (type == PrimitiveType::Capsule) m->SetRoundShape({0.5f, 0.5f});
  return m;
}

struct PrimitiveCache {
  std::array<MeshPtr, 7> meshes;
};

}  // namespace

const char* Primitives::Name(PrimitiveType t) {
  switch (t) {
    case PrimitiveType::Sphere: return "Sphere";
    case PrimitiveType::Capsule: return "Capsule";
    case PrimitiveType::Cube: return "Cube";
    case PrimitiveType::Cylinder: return "Cylinder";
    case PrimitiveType::Plane: return "Plane";
    case PrimitiveType::Quad: return "Quad";
    case PrimitiveType::None: break;
  }
  return "None";
}

MeshPtr Primitives::Create(PrimitiveType type) { return Build(type); }

MeshPtr Primitives::Get(PrimitiveType type) {
  Runtime* rt = Runtime::Current();
  if (!rt) return Build(type);
  auto& slot = rt->Statics<PrimitiveCache>().meshes[static_cast<size_t>(type)];
  if (!slot) {
    slot = Build(type);
    // The shared sphere and capsule stand in for themselves coarser when small on screen.
    if (type == PrimitiveType::Sphere || type == PrimitiveType::Capsule) {
      MeshPtr finer = slot;
      for (size_t i = 1; i < std::size(kDetails); ++i) {
        MeshPtr coarser = Build(type, kDetails[i]);
        finer->SetCoarser(coarser, kDetails[i].belowPixels);
        finer = coarser;
      }
    }
  }
  return slot;
}

void Primitives::OrientOutward(Mesh& mesh) {
  const auto& v = mesh.vertices();
  const auto& n = mesh.normals();
  if (n.size() != v.size()) return;
  std::vector<uint32_t>& idx = mesh.EditTriangles();
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    uint32_t a = idx[i], b = idx[i + 1], c = idx[i + 2];
    Vector3 face = Vector3::Cross(v[b] - v[a], v[c] - v[a]);
    if (Vector3::Dot(face, n[a] + n[b] + n[c]) < 0.f) std::swap(idx[i + 1], idx[i + 2]);
  }
}

}  // namespace engine
