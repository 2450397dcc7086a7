// The studio's stateless helpers.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "game/studio/ZelvoUtilities.h"

using engine::Bounds;
using engine::Vector3;
using ZelvoGames::ZelvoUtilities;

// Checks stateless helpers against worked values: padded level numbers, linear remapping, the
// corners of a box, and boxes carried between local and world space. Only the last test needs a
// runtime, because it works on the Transform of a GameObject.
TEST(ZelvoUtilitiesTest, ZerotizePadsToThreeDigits) {
  // The sign does not count towards the width: -3 gets two zeros like any one-digit number and
  // reads "00-3". Numbers of three or more digits stay as they are.
  const std::pair<int, const char*> cases[] = {{7, "007"}, {0, "000"}, {9, "009"},  {10, "010"},  {42, "042"},
                                               {99, "099"}, {100, "100"}, {123, "123"}, {1234, "1234"}, {-3, "00-3"}};
  for (const auto& [level, text] : cases) EXPECT_EQ(ZelvoUtilities::Zerotize(level), text) << level;
}

TEST(ZelvoUtilitiesTest, RemapIsLinearAndUnclamped) {
  EXPECT_FLOAT_EQ(ZelvoUtilities::Remap(5, 0, 10, 100, 200), 150);
  EXPECT_FLOAT_EQ(ZelvoUtilities::Remap(20, 0, 10, 0, 1), 2);
  // A reversed source range works too: (0.5 - 1) / (0 - 1) is 0.5, and half of 0 to 10 is 5.
  EXPECT_FLOAT_EQ(ZelvoUtilities::Remap(0.5f, 1, 0, 0, 10), 5);
}

TEST(ZelvoUtilitiesTest, CornersRunIOuterJMiddleKInner) {
  // The second argument is the full size, so the half extents are (1, 2, 3) and the lowest corner
  // is (9, 18, 27).
  const Bounds b(Vector3(10, 20, 30), Vector3(2, 4, 6));
  const auto around = ZelvoUtilities::GetCorners(b, true);
  ASSERT_EQ(around.size(), 8u);
  EXPECT_EQ(around[0], Vector3(9, 18, 27));
  EXPECT_EQ(around[1], Vector3(9, 18, 33));
  EXPECT_EQ(around[2], Vector3(9, 22, 27));
  // With 0 for the low side and 1 for the high side, the index is 4i + 2j + k for x, y and z, so
  // corner 4 differs from corner 0 only in x.
  EXPECT_EQ(around[4], Vector3(11, 18, 27));
  EXPECT_EQ(around[7], Vector3(11, 22, 33));
  // With false the centre is left out and the corners are plain offsets.
  EXPECT_EQ(ZelvoUtilities::GetCorners(b, false)[0], Vector3(-1, -2, -3));
  EXPECT_EQ(ZelvoUtilities::Times(Vector3(1, 2, 3), Vector3(4, 5, -6)), Vector3(4, 10, -18));
}

TEST(ZelvoUtilitiesTest, BoundsFollowTheTransformAndBack) {
  engine::Runtime rt(engine::RuntimeOptions{.headless = true, .seed = 1});
  engine::GameObject* go = engine::GameObject::Create("Box");
  go->transform()->setPosition(Vector3(5, 0, 0));
  go->transform()->setRotation(engine::Quaternion::Euler(0, 90, 0));
  // The half extents are (1, 1, 2), so the turned box should measure (2, 1, 1).
  const Bounds local(Vector3(1, 0, 0), Vector3(2, 2, 4));
  const Bounds world = ZelvoUtilities::TransformBounds(*go->transform(), local);
  // A quarter turn about y swaps the x and z extents.
  EXPECT_NEAR(world.extents.x, 2, 1e-4);
  EXPECT_NEAR(world.extents.y, 1, 1e-4);
  EXPECT_NEAR(world.extents.z, 1, 1e-4);
  EXPECT_NEAR((world.center - go->transform()->TransformPoint(local.center)).magnitude(), 0, 1e-4);
  // The way back restores the same box only because a quarter turn keeps it aligned to the axes;
  // at a slanted angle each enclosing box would grow.
  const Bounds back = ZelvoUtilities::InverseTransformBounds(*go->transform(), world);
  EXPECT_NEAR((back.center - local.center).magnitude(), 0, 1e-4);
  EXPECT_NEAR((back.extents - local.extents).magnitude(), 0, 1e-4);
}
