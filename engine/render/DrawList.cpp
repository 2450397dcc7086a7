/*
 * Builds what one camera draws in a frame from the objects registered in the render world. Build
 * filters renderables by enabled state, layer and view volume, then turns them into mesh draws or
 * into triangles appended to one shared vertex array. Each geometry or shadow entry is a range of
 * that array, so vertices may only be appended while building. Blob shadows follow, then opaque
 * draws are sorted to group equal state, and transparent meshes and geometry are merged into one
 * back to front order.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Silhouette.h"
#include "engine/render/TrailRenderer.h"

namespace engine {

// Build appends to all of these lists, so each must be emptied first, or the last camera's draws
// would be drawn again.
void FrameDrawList::Clear() {
  opaque.clear();
  transparent.clear();
  geometry.clear();
  blended.clear();
  shadows.clear();
  vertices.clear();
  culled = 0;
}

namespace {

// Where the round primitives' eight-sided level ends (Primitives.cpp): outline hulls stay at least that fine.
constexpr float kHullFloorPixels = 7.4f;
// Round parts narrower than this on screen (the finest level's lower end) are lit at their vertices: across a
// few pixels the light is the same, and the crowd's pixels then only interpolate a colour.
constexpr float kVertexLitPixels = 28.f;

// The six planes of the view volume (inside: dot(n, p) + d >= 0), from the view-projection matrix.
struct Frustum {
  std::array<Vector4, 6> planes;
  explicit Frustum(const Matrix4x4& m) {
    auto row = [&](int r) { return Vector4(m(r, 0), m(r, 1), m(r, 2), m(r, 3)); };
    Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    auto add = [](Vector4 a, Vector4 b, float s) { return Vector4(a.x + b.x * s, a.y + b.y * s, a.z + b.z * s, a.w + b.w * s); };
    // A clip position is inside when -w <= x <= w, and likewise for y and z. So w + x >= 0 and w -
    // x >= 0 become the last matrix row plus or minus the row of that axis.
    planes = {add(r3, r0, 1), add(r3, r0, -1), add(r3, r1, 1), add(r3, r1, -1), add(r3, r2, 1), add(r3, r2, -1)};
    for (auto& p : planes) {
      // Unit normals make the plane test a distance in world units, which Visible compares with a
      // radius.
      float len = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
      if (len > 0) p = Vector4(p.x / len, p.y / len, p.z / len, p.w / len);
    }
  }
  // Tests the sphere around the box, which is quick but generous: extents (1, 2, 2) give radius 3,
  // so a box whose centre is 2.5 outside a plane is still kept. Only objects wholly outside one
  // plane are rejected.
  bool Visible(const Bounds& b) const {
    float r = b.extents.magnitude();
    for (const auto& p : planes)
      if (p.x * b.center.x + p.y * b.center.y + p.z * b.center.z + p.w < -r) return false;
    return true;
  }
};

Color Lerp(const Color& a, const Color& b, float t) { return Color::Lerp(a, b, t); }

// `right` and `up` are half extents from the centre c. Exactly six vertices are appended, two
// triangles sharing a diagonal, and the shadow batching in Build counts on that number.
void Quad(std::vector<DrawVertex>& out, const Vector3& c, const Vector3& right, const Vector3& up, const Color& col) {
  DrawVertex v[4] = {{c - right - up, {}, {0, 0}, col},
                     {c + right - up, {}, {1, 0}, col},
                     {c + right + up, {}, {1, 1}, col},
                     {c - right + up, {}, {0, 1}, col}};
  out.insert(out.end(), {v[0], v[1], v[2], v[0], v[2], v[3]});
}

// A transform's three axis scales, smallest first.
std::array<float, 3> AxisScales(const Matrix4x4& m) {
  std::array<float, 3> s;
  // The length of a matrix column is the scale along that axis, whatever the rotation. Scales of
  // (3, 1, 2) come back as 1, 2, 3.
  for (int c = 0; c < 3; ++c) s[c] = std::sqrt(m(0, c) * m(0, c) + m(1, c) * m(1, c) + m(2, c) * m(2, c));
  std::sort(s.begin(), s.end());
  return s;
}

SpriteMask MaskOf(ParticleSprite s) {
  // There is no default case, so compilers can warn when a new sprite is not handled; the return
  // below covers values outside the enum.
  switch (s) {
    case ParticleSprite::SoftCircle: return SpriteMask::SoftCircle;
    case ParticleSprite::Circle: return SpriteMask::Circle;
    case ParticleSprite::Square: return SpriteMask::Square;
    case ParticleSprite::Star: return SpriteMask::Star;
    case ParticleSprite::Spark: return SpriteMask::Spark;
  }
  return SpriteMask::SoftCircle;
}

}  // namespace

// Appends a strip of quads that follows the points and turns its flat side to the eye. `widths`
// and `colors` must be as long as `pts`, since they are read by the same index.
void DrawListBuilder::Ribbon(const std::vector<Vector3>& pts, const std::vector<float>& widths,
                             const std::vector<Color>& colors, const Vector3& eye, bool ortho,
                             const Vector3& viewForward, int capVertices, std::vector<DrawVertex>& out) {
  const size_t n = pts.size();
  if (n == 0) return;
  // Orthographic views look along one direction everywhere; in perspective the direction differs
  // for each point.
  auto toEye = [&](const Vector3& p) { return ortho ? -viewForward : (eye - p).normalized(); };
  // Each point's side vector: across its direction of travel, facing the eye. Points sitting on their
  // neighbours have no direction of their own and borrow the nearest one that has.
  std::vector<Vector3> side(n);
  std::vector<bool> known(n, false);
  for (size_t i = 0; i < n; ++i) {
    // The direction runs from the previous point to the next, which smooths corners; the first and
    // last points use their single neighbour.
    Vector3 t = pts[std::min(i + 1, n - 1)] - pts[i > 0 ? i - 1 : 0];
    if (t.sqrMagnitude() < 1e-12f) continue;
    Vector3 s = Vector3::Cross(t, toEye(pts[i]));
    if (s.sqrMagnitude() < 1e-12f) continue;  // travelling straight at the eye
    side[i] = s.normalized();
    known[i] = true;
  }
  size_t firstKnown = std::find(known.begin(), known.end(), true) - known.begin();
  // With no known side at all, as for a single point, the ribbon stands across world up. That
  // cross product vanishes when the view runs along up, and the next line then settles for the
  // world's right.
  Vector3 fallback = firstKnown < n ? side[firstKnown] : Vector3::Cross(Vector3::up(), toEye(pts[0])).normalized();
  if (fallback.sqrMagnitude() < 0.5f) fallback = Vector3::right();
  // Filling from front to back means side[i - 1] is already set. Leading points take the first
  // known side, and later gaps repeat the one before them.
  for (size_t i = 0; i < n; ++i)
    if (!known[i]) side[i] = i > 0 ? side[i - 1] : fallback;
  for (size_t i = 0; i + 1 < n; ++i) {
    // Neighbouring quads use the same side vector and width at their shared point, so the strip
    // has no cracks at bends.
    Vector3 a0 = pts[i] + side[i] * (widths[i] * 0.5f), a1 = pts[i] - side[i] * (widths[i] * 0.5f);
    Vector3 b0 = pts[i + 1] + side[i + 1] * (widths[i + 1] * 0.5f), b1 = pts[i + 1] - side[i + 1] * (widths[i + 1] * 0.5f);
    // v runs from 0 to 1 by point index, not by length. A single point never enters this loop, so
    // n - 1 is not zero here.
    float v0 = static_cast<float>(i) / static_cast<float>(n - 1), v1 = static_cast<float>(i + 1) / static_cast<float>(n - 1);
    DrawVertex A0{a0, {}, {0, v0}, colors[i]}, A1{a1, {}, {1, v0}, colors[i]};
    DrawVertex B0{b0, {}, {0, v1}, colors[i + 1]}, B1{b1, {}, {1, v1}, colors[i + 1]};
    out.insert(out.end(), {A0, A1, B1, A0, B1, B0});
  }
  // The segment count below grows with the setting and has a floor of 4: 1 cap vertex gives 4
  // segments, 5 give 12.
  if (capVertices > 0) {
    // Round ends: a fan of discs at both ends, facing the eye.
    int segs = std::max(4, capVertices * 2 + 2);
    for (size_t end : {size_t{0}, n - 1}) {
      if (n == 1 && end == 1) break;
      Vector3 c = pts[end];
      float r = widths[end] * 0.5f;
      if (r <= 0.f) continue;
      // s and u are perpendicular to each other and to the view direction, so the disc faces the
      // eye and meets the ribbon's edges at half its width.
      Vector3 s = side[end], u = Vector3::Cross(toEye(c), s).normalized();
      for (int k = 0; k < segs; ++k) {
        float a0 = 2.f * Mathf::PI * static_cast<float>(k) / static_cast<float>(segs);
        float a1 = 2.f * Mathf::PI * static_cast<float>(k + 1) / static_cast<float>(segs);
        DrawVertex C{c, {}, {0.5f, 0.5f}, colors[end]};
        DrawVertex P{c + (s * std::cos(a0) + u * std::sin(a0)) * r, {}, {0.5f, 0.5f}, colors[end]};
        DrawVertex Q{c + (s * std::cos(a1) + u * std::sin(a1)) * r, {}, {0.5f, 0.5f}, colors[end]};
        out.insert(out.end(), {C, P, Q});
      }
    }
  }
}

// Clearing comes before the check for a world, so without one the caller gets an empty list and
// not the previous frame's.
void DrawListBuilder::Build(const Camera& cam, FrameDrawList& out) {
  out.Clear();
  RenderWorld* world = RenderWorld::Find();
  if (!world) return;
  const Matrix4x4 viewProj = cam.projectionMatrix() * cam.worldToCameraMatrix();
  const Frustum frustum(viewProj);
  const Vector3 eye = cam.transform()->position();
  const Vector3 fwd = cam.transform()->forward();
  const Vector3 camRight = cam.transform()->right(), camUp = cam.transform()->up();
  const bool ortho = cam.orthographic;
  // Depth is measured along the view direction, not as straight distance, so objects side by side
  // on screen compare equally.
  auto depthOf = [&](const Vector3& p) { return Vector3::Dot(p - eye, fwd); };
  // Pixels that one world unit covers at a depth, for choosing a mesh's level of detail.
  const float frameHeight = static_cast<float>(cam.pixelHeight());
  // The view's height at depth 1. At 60 degrees it is 1.155, so with 1080 pixels one unit at depth
  // 10 covers about 93.5 pixels.
  const float viewHeightPerDepth = 2.f * std::tan(cam.fieldOfView * 0.5f * Mathf::Deg2Rad);
  auto pixelsPerUnit = [&](float depth) {
    if (ortho) return frameHeight / std::max(1e-6f, 2.f * cam.orthographicSize);
    // At or behind the eye the formula breaks down, so the object counts as enormous on screen.
    return depth > 1e-3f ? frameHeight / (depth * viewHeightPerDepth) : 1e9f;
  };

  for (Renderable* r : world->renderables) {
    if (!r->isActiveAndEnabled()) continue;
    int layer = r->gameObject()->layer();
    // A layer outside 0..31 has no bit in the mask and is drawn regardless; the range check also
    // keeps the shift valid.
    if (layer >= 0 && layer < 32 && !(cam.cullingMask & (1 << layer))) continue;
    Bounds b = r->bounds();
    if (!frustum.Visible(b)) {
      // Counts only objects outside the view volume, not those disabled or masked out by layer.
      ++out.culled;
      continue;
    }
    float dist = depthOf(b.center);
    // Lines, trails and particles use just this first material, and it stays null when none is
    // set.
    const Material* firstMat = r->sharedMaterials.empty() ? nullptr : r->sharedMaterials[0].get();

    if (auto* mr = dynamic_cast<MeshRenderer*>(r)) {
      const Mesh* mesh = mr->drawnMesh();
      if (!mesh || mesh->triangles().empty()) continue;
      const Matrix4x4& model = r->transform()->localToWorldMatrix();
      // Meshes that are neither round nor have coarser levels use themselves as outline hull.
      const Mesh* hull = mesh;
      bool vertexLit = false, silhouette = false;
      if (mesh->coarser() || mesh->roundShape()) {
        // A round mesh curves by its middle axis (a limb stretched along one axis by its width, a flattened disc
        // by its breadth); its outline spans its largest.
        const std::array<float, 3> scales = AxisScales(model);
        // A limb scaled (0.2, 1, 0.2) at 93.5 pixels per unit is judged by its width, 18.7 pixels,
        // while a silhouette would be chosen for 93.5.
        const float perUnit = pixelsPerUnit(dist), pixels = scales[1] * perUnit;
        if (mesh->roundShape()) {
          hull = Silhouette::ForPixels(scales[2] * perUnit);
          silhouette = true;
        } else {
          // The hull may stray twice as far from the shape as the lit mesh (a pixel at the level thresholds):
          // it only places an ink line 2.5 pixels wide. Not below eight sides, though, unless the mesh itself
          // is: the ink ring of a small eye would show its corners.
          hull = mesh->ForScreenSize(std::max(pixels * 0.5f, std::min(pixels, kHullFloorPixels)));
        }
        // This must be read before `mesh` is replaced, because the level picked on the next line
        // may itself have no coarser one.
        if (mesh->coarser()) vertexLit = pixels < kVertexLitPixels;
        mesh = mesh->ForScreenSize(pixels);
      }
      // Being static, it outlives the draw list, which keeps a pointer to it.
      static const Material fallback(ShaderKind::LitFlat, Color(1, 0, 1, 1));  // missing material shows magenta
      // The mesh is drawn once per material. A renderer without materials still gets one draw, in
      // the fallback, so that it stays visible.
      size_t count = std::max<size_t>(1, r->sharedMaterials.size());
      for (size_t i = 0; i < count; ++i) {
        const Material* m = i < r->sharedMaterials.size() && r->sharedMaterials[i] ? r->sharedMaterials[i].get() : &fallback;
        MeshDraw d{mesh, m, model, dist, r->sortingOrder, b.extents.magnitude(), hull, vertexLit, silhouette};
        (m->isTransparent() ? out.transparent : out.opaque).push_back(d);
      }
    } else if (auto* lr = dynamic_cast<LineRenderer*>(r)) {
      auto pts = lr->WorldPositions();
      // Closing a line takes at least three points; with two it would only run back over itself.
      if (lr->loop && pts.size() > 2) pts.push_back(pts.front());
      if (pts.empty()) continue;
      // Distance travelled up to each point, so width and colour change evenly along the line:
      // points at 0, 1 and 4 get t = 0, 0.25 and 1. If all points coincide, t goes by index
      // instead.
      std::vector<float> len(pts.size(), 0.f);
      for (size_t i = 1; i < pts.size(); ++i) len[i] = len[i - 1] + (pts[i] - pts[i - 1]).magnitude();
      std::vector<float> widths(pts.size());
      std::vector<Color> colors(pts.size());
      for (size_t i = 0; i < pts.size(); ++i) {
        float t = len.back() > 0 ? len[i] / len.back() : (pts.size() > 1 ? static_cast<float>(i) / static_cast<float>(pts.size() - 1) : 0.f);
        widths[i] = Mathf::Lerp(lr->startWidth, lr->endWidth, t) * lr->widthMultiplier;
        colors[i] = Lerp(lr->startColor, lr->endColor, t);
      }
      // The array already holds other objects' vertices, so the start is noted first and the count
      // is taken from the growth. Nothing is recorded if nothing was added.
      size_t first = out.vertices.size();
      Ribbon(pts, widths, colors, eye, ortho, fwd, lr->numCapVertices, out.vertices);
      if (out.vertices.size() > first)
        out.geometry.push_back({first, out.vertices.size() - first, firstMat, SpriteMask::None, dist, r->sortingOrder});
    } else if (auto* tr = dynamic_cast<TrailRenderer*>(r)) {
      const auto& tp = tr->points();
      // A single point makes no strip, and the division by size - 1 below needs at least two.
      if (tp.size() < 2) continue;
      std::vector<Vector3> pts;
      std::vector<float> widths;
      std::vector<Color> colors;
      // Oldest first: the far end gets the end width and colour.
      for (size_t i = 0; i < tp.size(); ++i) {
        float t = static_cast<float>(i) / static_cast<float>(tp.size() - 1);
        pts.push_back(tp[i].position);
        widths.push_back(Mathf::Lerp(tr->endWidth, tr->startWidth, t));
        colors.push_back(Lerp(tr->endColor, tr->startColor, t));
      }
      size_t first = out.vertices.size();
      Ribbon(pts, widths, colors, eye, ortho, fwd, 0, out.vertices);
      if (out.vertices.size() > first)
        out.geometry.push_back({first, out.vertices.size() - first, firstMat, SpriteMask::None, dist, r->sortingOrder});
    } else if (auto* ps = dynamic_cast<ParticleSystem*>(r)) {
      if (ps->particleCount() == 0) continue;
      size_t first = out.vertices.size();
      const bool spark = ps->sprite == ParticleSprite::Spark;
      for (const auto& p : ps->particles()) {
        Vector3 c = ps->WorldPosition(p);
        float size = ps->CurrentSize(p);
        if (size <= 0.f) continue;
        Color col = ps->CurrentColor(p);
        if (spark) {
          // Particles simulated in local space have local velocities, which must be turned into
          // world space before being compared with the view.
          Vector3 vel = ps->simulationSpace == ParticleSpace::World ? p.velocity : ps->transform()->TransformVector(p.velocity);
          // Only motion across the view stretches a spark; one flying straight at the camera has
          // no direction on screen and stands along the camera's up.
          Vector3 axis = Vector3::ProjectOnPlane(vel, fwd);
          float speed = axis.magnitude();
          axis = speed > 1e-5f ? axis / speed : camUp;
          Vector3 across = Vector3::Cross(axis, fwd).normalized();
          // Length grows with speed on screen: size 0.1, speed 5 and stretch 0.04 give 0.3. The
          // width stays at 0.4 of the size.
          float length = size + speed * ps->stretch;
          Quad(out.vertices, c, across * (size * 0.2f), axis * (length * 0.5f), col);
        } else {
          float a = p.rotation * Mathf::Deg2Rad, cs = std::cos(a), sn = std::sin(a);
          // Turning the camera's right and up axes by the particle's angle spins the quad while it
          // keeps facing the view.
          Vector3 r0 = (camRight * cs + camUp * sn) * (size * 0.5f);
          Vector3 u0 = (camUp * cs - camRight * sn) * (size * 0.5f);
          Quad(out.vertices, c, r0, u0, col);
        }
      }
      if (out.vertices.size() > first)
        out.geometry.push_back({first, out.vertices.size() - first, firstMat, MaskOf(ps->sprite), dist, r->sortingOrder});
    }
  }

  // Blob shadows: flat soft discs just above the ground, fading as the object rises.
  for (BlobShadow* s : world->shadows) {
    if (!s->isActiveAndEnabled()) continue;
    Vector3 p = s->transform()->position();
    float h = p.y - s->groundHeight;
    // Fades linearly with height: fadeHeight 6 and a height of 1.5 give 0.75. A fadeHeight of zero
    // or less turns fading off, and heights below the ground clamp to full strength.
    float fade = s->fadeHeight > 0 ? Mathf::Clamp01(1.f - h / s->fadeHeight) : 1.f;
    // An object more than half a unit below its ground casts no disc.
    if (fade <= 0.f || s->radius <= 0.f || h < -0.5f) continue;
    // The small lift keeps the disc from flickering against a ground surface at the same height.
    Vector3 c(p.x, s->groundHeight + 0.01f, p.z);
    Bounds b(c, Vector3(s->radius * 2, 0.02f, s->radius * 2));
    if (!frustum.Visible(b)) continue;
    // Only Quad adds vertices during this loop, so consecutive shadows lie next to each other and
    // can extend the previous range.
    size_t first = out.vertices.size();
    Quad(out.vertices, c, Vector3(s->radius, 0, 0), Vector3(0, 0, s->radius), Color(0, 0, 0, s->opacity * fade));
    // One draw for them all: dark discs over each other look the same in any order.
    if (!out.shadows.empty() && out.shadows.back().first + out.shadows.back().count == first)
      out.shadows.back().count += 6;
    else
      out.shadows.push_back({first, 6, nullptr, SpriteMask::SoftCircle, depthOf(c), 0});
  }

  // Grouping by queue, shader, material and mesh lets the renderer change state less often.
  // Comparing addresses only brings equal ones together; the order among different materials means
  // nothing.
  std::sort(out.opaque.begin(), out.opaque.end(), [](const MeshDraw& a, const MeshDraw& b) {
    if (a.material->renderQueue != b.material->renderQueue) return a.material->renderQueue < b.material->renderQueue;
    if (a.material->shader != b.material->shader) return a.material->shader < b.material->shader;
    if (a.material != b.material) return a.material < b.material;
    return a.mesh < b.mesh;
  });
  // These references are indices, so `transparent` and `geometry` must not be reordered or trimmed
  // afterwards.
  for (size_t i = 0; i < out.transparent.size(); ++i) out.blended.push_back({true, i});
  for (size_t i = 0; i < out.geometry.size(); ++i) out.blended.push_back({false, i});
  auto key = [&](const BlendedRef& r) {
    return r.isMesh ? std::make_pair(out.transparent[r.index].sortingOrder, out.transparent[r.index].distance)
                    : std::make_pair(out.geometry[r.index].sortingOrder, out.geometry[r.index].distance);
  };
  // sortingOrder outranks distance: order 0 at 20, order 0 at 5, then order 1 at 50. The stable
  // sort leaves ties as they were added, meshes before geometry, so they do not flicker.
  std::stable_sort(out.blended.begin(), out.blended.end(), [&](const BlendedRef& a, const BlendedRef& b) {
    auto ka = key(a), kb = key(b);
    if (ka.first != kb.first) return ka.first < kb.first;
    return ka.second > kb.second;  // far first
  });
}

}  // namespace engine
