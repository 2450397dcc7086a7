/*
 * Turns an object-space collider shape into world-space measurements and answers bounds,
 * closest-point and triangle queries from them. The constructor works out center, rotation and
 * scaled sizes once for boxes, spheres and capsules. Meshes keep no such summary: their vertices
 * go through the transform each time they are read, so they follow non-uniform scale exactly, at a
 * cost per query that grows with the mesh.
 */
#include "engine/physics/ColliderGeometry.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

namespace {

Vector3 Abs3(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

Vector3 ClosestOnSegment(const Vector3& a, const Vector3& b, const Vector3& p) {
  Vector3 ab = b - a;
  float len2 = ab.sqrMagnitude();
  // A capsule as short as its caps has a segment of zero length; returning here avoids dividing by
  // zero.
  if (len2 <= 0.f) return a;
  // The clamp keeps the projection between the two ends.
  float t = std::clamp(Vector3::Dot(p - a, ab) / len2, 0.f, 1.f);
  return a + ab * t;
}

// Closest point of triangle abc to p (Ericson, Real-Time Collision Detection 5.1.5).
Vector3 ClosestOnTriangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c) {
  // Tests the corner and edge regions first and treats p as above the face only when none matches.
  // For a (0,0,0), b (4,0,0), c (0,0,4) and p (1,0,-2), d1 is 4, d3 is -12 and vc is -128, so edge
  // ab answers with a + ab * 4/16 = (1,0,0).
  Vector3 ab = b - a, ac = c - a, ap = p - a;
  float d1 = Vector3::Dot(ab, ap), d2 = Vector3::Dot(ac, ap);
  if (d1 <= 0 && d2 <= 0) return a;
  Vector3 bp = p - b;
  float d3 = Vector3::Dot(ab, bp), d4 = Vector3::Dot(ac, bp);
  if (d3 >= 0 && d4 <= d3) return b;
  float vc = d1 * d4 - d3 * d2;
  if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
  Vector3 cp = p - c;
  float d5 = Vector3::Dot(ab, cp), d6 = Vector3::Dot(ac, cp);
  if (d6 >= 0 && d5 <= d6) return c;
  float vb = d5 * d2 - d1 * d6;
  if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
  float va = d3 * d6 - d5 * d4;
  if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
  // Above the face, va, vb and vc are the unnormalized weights of a, b and c; dividing by their
  // sum gives the projection of p.
  float denom = 1.f / (va + vb + vc);
  return a + ab * (vb * denom) + ac * (vc * denom);
}

Vector3 AxisVector(int direction) {
  return direction == 0 ? Vector3::right() : direction == 2 ? Vector3::forward() : Vector3::up();
}

}  // namespace

ColliderGeometry::ColliderGeometry(const ColliderShape& shape, const Transform& transform)
    : shape_(shape), transform_(transform) {
  center_ = transform.TransformPoint(shape.center);
  rotation_ = transform.rotation();
  Vector3 s = Abs3(transform.lossyScale());
  switch (shape.kind) {
    case ColliderShape::Kind::Box: half_ = Abs3(Vector3::Scale(shape.size, s)) * 0.5f; break;
    // A sphere stays a sphere under uneven scale: the largest axis sets its radius, so scale
    // (1,2,3) triples it.
    case ColliderShape::Kind::Sphere: radius_ = std::fabs(shape.radius) * std::max({s.x, s.y, s.z}); break;
    case ColliderShape::Kind::Capsule: {
      // Out-of-range directions are clamped, since a also indexes the scale below.
      int a = std::clamp(shape.direction, 0, 2);
      // The radius follows the larger scale of the two axes across the capsule; for direction 1
      // these are z and x.
      radius_ = std::fabs(shape.radius) * std::max(s[(a + 1) % 3], s[(a + 2) % 3]);
      // Half the distance between the cap centers. Height 2 and radius 0.5 at scale 1 give 1 - 0.5
      // = 0.5; a height below twice the radius gives 0, a plain sphere.
      halfSegment_ = std::max(0.f, std::fabs(shape.height) * s[a] * 0.5f - radius_);
      axis_ = rotation_ * AxisVector(a);
      break;
    }
    case ColliderShape::Kind::Mesh: break;
  }
}

Vector3 ColliderGeometry::MeshVertex(int i) const {
  return transform_.TransformPoint(shape_.mesh->vertices[static_cast<size_t>(i)]);
}

Bounds ColliderGeometry::bounds() const {
  Bounds b;
  switch (shape_.kind) {
    case ColliderShape::Kind::Box: {
      Vector3 e;
      for (int i = 0; i < 3; ++i) {
        Vector3 axis = rotation_ * (i == 0 ? Vector3::right() : i == 1 ? Vector3::up() : Vector3::forward());
        // Each rotated axis adds its reach along x, y and z. A cube with half size 1 turned 45
        // degrees about y reaches 0.707 + 0.707 = 1.414 along x.
        e += Abs3(axis) * half_[i];
      }
      b.center = center_;
      b.extents = e;
      break;
    }
    case ColliderShape::Kind::Sphere:
      b.center = center_;
      b.extents = {radius_, radius_, radius_};
      break;
    case ColliderShape::Kind::Capsule:
      b.center = center_;
      b.extents = Abs3(axis_) * halfSegment_ + Vector3(radius_, radius_, radius_);
      break;
    case ColliderShape::Kind::Mesh: {
      if (!shape_.mesh || shape_.mesh->vertices.empty()) {
        b.center = transform_.position();
        break;
      }
      Vector3 first = MeshVertex(0);
      // Starting from a real vertex keeps the world origin out of the box.
      b.SetMinMax(first, first);
      for (int i = 1; i < static_cast<int>(shape_.mesh->vertices.size()); ++i) b.Encapsulate(MeshVertex(i));
      break;
    }
  }
  return b;
}

Vector3 ColliderGeometry::ClosestPoint(const Vector3& p) const {
  switch (shape_.kind) {
    case ColliderShape::Kind::Box: {
      // In the box's own frame the closest point is a clamp per axis, which leaves a point inside
      // where it is.
      Vector3 local = Quaternion::Inverse(rotation_) * (p - center_);
      local = Vector3::Max(-half_, Vector3::Min(half_, local));
      return center_ + rotation_ * local;
    }
    case ColliderShape::Kind::Sphere: {
      Vector3 d = p - center_;
      float m = d.magnitude();
      // A point at the center has m 0 and returns here, before the division. With radius 1 and m
      // 4, d is scaled by 0.25 onto the surface.
      return m <= radius_ ? p : center_ + d * (radius_ / m);
    }
    case ColliderShape::Kind::Capsule: {
      // From the nearest point of the axis segment on, the capsule behaves like a sphere.
      Vector3 q = ClosestOnSegment(center_ - axis_ * halfSegment_, center_ + axis_ * halfSegment_, p);
      Vector3 d = p - q;
      float m = d.magnitude();
      return m <= radius_ ? p : q + d * (radius_ / m);
    }
    case ColliderShape::Kind::Mesh: {
      // Without a single triangle, the bounding box answers instead.
      if (!shape_.mesh || shape_.mesh->indices.size() < 3) return bounds().ClosestPoint(p);
      const auto& idx = shape_.mesh->indices;
      int nv = static_cast<int>(shape_.mesh->vertices.size());
      Vector3 best = p;
      // Negative means no triangle measured yet; if all are skipped for bad indices, p itself is
      // returned.
      float bestD = -1.f;
      for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        if (idx[i] < 0 || idx[i + 1] < 0 || idx[i + 2] < 0 || idx[i] >= nv || idx[i + 1] >= nv || idx[i + 2] >= nv) continue;
        Vector3 q = ClosestOnTriangle(p, MeshVertex(idx[i]), MeshVertex(idx[i + 1]), MeshVertex(idx[i + 2]));
        float d = (q - p).sqrMagnitude();
        if (bestD < 0 || d < bestD) {
          bestD = d;
          best = q;
        }
      }
      return best;
    }
  }
  return p;
}

void ColliderGeometry::AppendTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const {
  // The lists may already hold other shapes, so new indices are offset by the vertices present
  // before this one.
  int base = static_cast<int>(vertices.size());
  switch (shape_.kind) {
    case ColliderShape::Kind::Box: {
      for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i choose the sign of x, y and z: corner 5 is (+x, -y, +z). The face
        // table relies on this numbering.
        Vector3 c((i & 1) ? half_.x : -half_.x, (i & 2) ? half_.y : -half_.y, (i & 4) ? half_.z : -half_.z);
        vertices.push_back(center_ + rotation_ * c);
      }
      // Two triangles per face, wound so that (b - a) x (c - a) points out of the box.
      static const int kFaces[12][3] = {{0, 2, 1}, {1, 2, 3}, {4, 5, 6}, {5, 7, 6}, {0, 1, 4}, {1, 5, 4},
                                        {2, 6, 3}, {3, 6, 7}, {0, 4, 2}, {2, 4, 6}, {1, 3, 5}, {3, 7, 5}};
      for (auto& f : kFaces) indices.insert(indices.end(), {base + f[0], base + f[1], base + f[2]});
      break;
    }
    case ColliderShape::Kind::Sphere:
    case ColliderShape::Kind::Capsule: {
      // Latitude rings; a capsule splits the sphere at its equator and stretches the halves apart.
      constexpr int kRings = 6, kSegments = 8;
      bool capsule = shape_.kind == ColliderShape::Kind::Capsule;
      // Rings are built around y, then turned onto the capsule's axis.
      Quaternion frame = capsule ? Quaternion::FromToRotation(Vector3::up(), axis_) : Quaternion::identity();
      std::vector<Vector3> ring;
      for (int r = 0; r <= kRings; ++r) {
        // Latitude runs from -90 to 90 degrees in steps of 30, giving seven rings; the first and
        // last shrink to the poles.
        float lat = 3.14159265f * (static_cast<float>(r) / kRings - 0.5f);
        float y = std::sin(lat) * radius_, rr = std::cos(lat) * radius_;
        // Rings 0 to 2 move down and 3 to 6 up, so the band between rings 2 and 3 bridges the
        // straight part.
        float shift = capsule ? (r * 2 < kRings ? -halfSegment_ : halfSegment_) : 0.f;
        for (int s = 0; s < kSegments; ++s) {
          float lon = 6.2831853f * static_cast<float>(s) / kSegments;
          Vector3 local(std::cos(lon) * rr, y + shift, std::sin(lon) * rr);
          vertices.push_back(center_ + frame * local);
        }
      }
      for (int r = 0; r < kRings; ++r)
        for (int s = 0; s < kSegments; ++s) {
          // The modulo closes each ring: segment 7 joins back to segment 0.
          int a = base + r * kSegments + s, b = base + r * kSegments + (s + 1) % kSegments;
          int c = a + kSegments, d = b + kSegments;
          indices.insert(indices.end(), {a, c, b, b, c, d});
        }
      break;
    }
    case ColliderShape::Kind::Mesh: {
      if (!shape_.mesh) break;
      int nv = static_cast<int>(shape_.mesh->vertices.size());
      // Every vertex is added, even unused ones, so that base plus the mesh's own index stays
      // correct.
      for (int i = 0; i < nv; ++i) vertices.push_back(MeshVertex(i));
      for (size_t i = 0; i + 2 < shape_.mesh->indices.size(); i += 3) {
        int a = shape_.mesh->indices[i], b = shape_.mesh->indices[i + 1], c = shape_.mesh->indices[i + 2];
        // A triangle with an index outside the mesh is dropped; otherwise it would point into
        // another shape's vertices or past the end.
        if (a < 0 || b < 0 || c < 0 || a >= nv || b >= nv || c >= nv) continue;
        indices.insert(indices.end(), {base + a, base + b, base + c});
      }
      break;
    }
  }
}

}  // namespace engine
