// Rotations as the content and the game expect them: Euler angles in degrees applied z, then x, then y; a
// left-handed frame (x right, y up, z forward); LookRotation's +z and +y; and round trips that lose nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;

namespace {

// Compares Quaternion, Vector3 and Matrix4x4 results with each other and with hand-picked
// directions. Two helpers carry the tolerances: vectors are compared by the distance between them,
// rotations by a dot product that ignores sign. The composition and round-trip tests walk the
// shared kAngles samples, while the frame and look tests bring their own case tables.
void ExpectNear(const Vector3& got, const Vector3& want, const char* what) {
  EXPECT_NEAR(Vector3::Distance(got, want), 0.f, 1e-4f)
      << what << ": got (" << got.x << ", " << got.y << ", " << got.z << "), want (" << want.x << ", " << want.y
      << ", " << want.z << ")";
}

// Same rotation: q and -q turn every vector alike.
void ExpectSameRotation(const Quaternion& a, const Quaternion& b, const char* what) {
  // For unit quaternions the dot product is the cosine of half the angle between the rotations,
  // and fabs folds -1 onto 1. A tolerance of 1e-5 there lets the two differ by about half a
  // degree.
  EXPECT_NEAR(std::fabs(Quaternion::Dot(a.normalized(), b.normalized())), 1.f, 1e-5f) << what;
}

// Entries are {x, y, z} in degrees. Some are negative or above 180, and x = 89 sits just short of
// the pole at 90, where y and z turn about nearly the same axis and reading angles back is
// hardest.
const std::vector<Vector3> kAngles = {
    {0, 0, 0},    {30, 0, 0},    {0, 45, 0},   {0, 0, 60},     {10, 20, 30},  {-35, 120, 75},
    {80, -170, 5}, {45, 225, -90}, {0, 180, 0}, {-60, 300, 200}, {89, 10, 10},  {15, 359, 181},
};

TEST(Rotation, EulerAppliesZThenXThenY) {
  for (const Vector3& e : kAngles) {
    // A product applies its right-hand factor first, so z stands last and y first.
    const Quaternion composed = Quaternion::AngleAxis(e.y, Vector3::up()) *
                                Quaternion::AngleAxis(e.x, Vector3::right()) *
                                Quaternion::AngleAxis(e.z, Vector3::forward());
    ExpectSameRotation(Quaternion::Euler(e), composed, "Euler vs y*x*z");
    // The order shows on a vector too: z first, then x, then y.
    const Vector3 v(0.3f, -0.5f, 0.8f);
    // The parentheses turn the vector one axis at a time, so this path never multiplies two
    // quaternions and checks the order independently of that product.
    const Vector3 stepwise = Quaternion::AngleAxis(e.y, Vector3::up()) *
                             (Quaternion::AngleAxis(e.x, Vector3::right()) *
                              (Quaternion::AngleAxis(e.z, Vector3::forward()) * v));
    ExpectNear(Quaternion::Euler(e) * v, stepwise, "stepwise");
  }
}

TEST(Rotation, TheFrameIsLeftHandedWithPositiveAnglesClockwiseSeenAlongTheAxis) {
  struct Case {
    Vector3 euler, v, want;
    const char* what;
  };
  const Case cases[] = {
      {{0, 90, 0}, Vector3::forward(), Vector3::right(), "yaw 90 turns forward to the right"},
      {{0, 180, 0}, Vector3::forward(), Vector3::back(), "yaw 180 faces -z"},
      {{90, 0, 0}, Vector3::forward(), Vector3::down(), "pitch 90 turns forward down"},
      {{90, 0, 0}, Vector3::up(), Vector3::forward(), "pitch 90 turns up forward"},
      {{0, 0, 90}, Vector3::right(), Vector3::up(), "roll 90 turns right up"},
      {{0, -90, 0}, Vector3::right(), Vector3::forward(), "yaw -90 turns right forward"},
  };
  for (const Case& c : cases) ExpectNear(Quaternion::Euler(c.euler) * c.v, c.want, c.what);
  ExpectNear(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward(), "x cross y is z");
}

TEST(Rotation, LookRotationPointsZAtTheTargetAndKeepsYTowardsUp) {
  struct Case {
    Vector3 forward, up;
  };
  // Awkward inputs: {0, 0, -1} is a half turn, {0, 1, 0.001} lies almost along its up vector, and
  // several vectors are not unit length.
  const Case cases[] = {
      {{0, 0, 1}, {0, 1, 0}},   {{1, 0, 0}, {0, 1, 0}},    {{0, 0, -1}, {0, 1, 0}}, {{1, 2, 3}, {0, 1, 0}},
      {{-4, -1, 0.5f}, {0, 1, 0}}, {{0, 1, 0.001f}, {0, 1, 0}}, {{1, 0, 0}, {0, 0, 1}},  {{0.2f, -0.9f, -0.3f}, {1, 1, 0}},
  };
  for (const Case& c : cases) {
    const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
    ExpectNear(q * Vector3::forward(), c.forward.normalized(), "+z along forward");
    const Vector3 y = q * Vector3::up();
    EXPECT_NEAR(Vector3::Dot(y, c.forward.normalized()), 0.f, 1e-4f) << "+y across forward";
    // +y is only the nearest direction to up that stays square to forward. For forward {1, 2, 3}
    // and up {0, 1, 0} the dot is sqrt(10/14), about 0.85, not 1.
    EXPECT_GE(Vector3::Dot(y, c.up), -1e-4f) << "+y on the side of up";
    ExpectNear(Vector3::Cross(y, q * Vector3::forward()), q * Vector3::right(), "right-up-forward stay left-handed");
  }
  ExpectSameRotation(Quaternion::LookRotation(Vector3::right()), Quaternion::Euler(0, 90, 0), "look right = yaw 90");
  // Down is parallel to world up, which would leave the roll open, so +z is passed as up. Pitch 90
  // likewise takes +y to +z.
  ExpectSameRotation(Quaternion::LookRotation(Vector3::down(), Vector3::forward()), Quaternion::Euler(90, 0, 0),
                     "look down = pitch 90");
}

TEST(Rotation, RoundTripsThroughEulerInverseAndMatrixLoseNothing) {
  // The {0, 180, 0} sample also strains the from-to check below: forward ends up exactly opposite,
  // where the cross product is zero and gives no axis to turn about.
  for (const Vector3& e : kAngles) {
    const Quaternion q = Quaternion::Euler(e);
    // Euler angles read back, each in 0..360, give the same rotation.
    const Vector3 back = q.eulerAngles();
    for (float a : {back.x, back.y, back.z}) {
      EXPECT_GE(a, 0.f);
      EXPECT_LT(a, 360.f);
    }
    // Rotations are compared, not angles, because many triples name one rotation: -60 in a sample
    // cannot come back as -60 from a 0..360 range.
    ExpectSameRotation(Quaternion::Euler(back), q, "Euler(eulerAngles)");
    ExpectSameRotation(q * Quaternion::Inverse(q), Quaternion::identity(), "q * q^-1");
    const Vector3 v(-1.5f, 0.25f, 2.f);
    ExpectNear(Quaternion::Inverse(q) * (q * v), v, "inverse undoes");
    // Zero translation and unit scale leave the rotation as the matrix's sole effect.
    ExpectNear(Matrix4x4::TRS(Vector3(), q, Vector3::one()).MultiplyVector(v), q * v, "matrix rotates alike");
    // A from-to rotation brings one direction onto another.
    ExpectNear(Quaternion::FromToRotation(Vector3::forward(), q * Vector3::forward()) * Vector3::forward(),
               q * Vector3::forward(), "from-to reaches the target");
  }
  // Angles within range read back unchanged.
  const Vector3 e = Quaternion::Euler(10, 20, 30).eulerAngles();
  ExpectNear(e, Vector3(10, 20, 30), "in-range angles read back as given");
  EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 70, 0)), 70.f, 1e-3f);
}

}  // namespace
