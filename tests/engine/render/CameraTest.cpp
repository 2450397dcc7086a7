/*
 * Checks how a camera converts between world, viewport and screen space, how its pixel size
 * follows its viewport rectangle and target, and which camera counts as the main one. Each test
 * builds a Runtime before creating objects, and most get their camera from one helper that tags it
 * as main. Tests that set no screen size rely on 540 by 960 pixels, so changing that default
 * changes their expected numbers.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"

using namespace engine;

namespace {
Camera* MakeCamera(const Vector3& pos, const Vector3& euler, bool ortho = false) {
  GameObject* go = GameObject::Create("Main Camera");
  go->setTag("MainCamera");
  go->transform()->setPosition(pos);
  go->transform()->setEulerAngles(euler);
  auto* cam = go->AddComponent<Camera>();
  cam->orthographic = ortho;
  return cam;
}
}  // namespace

// The parameter is the orthographic flag, so the same checks run for both projections.
class CameraConversions : public ::testing::TestWithParam<bool> {};

TEST_P(CameraConversions, ScreenAndWorldRoundTripWithDepth) {
  Runtime rt;
  Camera* cam = MakeCamera({1, 5, -10}, {20, 30, 0}, GetParam());
  // The middle and two opposite corners of the screen plus one point off centre. The z value is
  // the depth along the camera's forward axis, not the straight distance to the point.
  for (Vector3 s : {Vector3(270, 480, 2.2f), Vector3(0, 0, 5), Vector3(540, 960, 12), Vector3(100, 800, 0.5f)}) {
    Vector3 w = cam->ScreenToWorldPoint(s);
    // d in front of the camera along its forward axis.
    EXPECT_NEAR(Vector3::Dot(w - cam->transform()->position(), cam->transform()->forward()), s.z, 1e-3f);
    Vector3 back = cam->WorldToScreenPoint(w);
    EXPECT_NEAR(back.x, s.x, 0.02f);
    EXPECT_NEAR(back.y, s.y, 0.02f);
    EXPECT_NEAR(back.z, s.z, 1e-3f);
  }
  // The look point sits in the middle of the view.
  Vector3 look = cam->transform()->position() + cam->transform()->forward() * 7.f;
  Vector3 vp = cam->WorldToViewportPoint(look);
  EXPECT_NEAR(vp.x, 0.5f, 1e-4f);
  EXPECT_NEAR(vp.y, 0.5f, 1e-4f);
  EXPECT_NEAR(vp.z, 7.f, 1e-3f);
  // Right and up on screen are the camera's right and up.
  Vector3 r = cam->WorldToViewportPoint(look + cam->transform()->right());
  Vector3 u = cam->WorldToViewportPoint(look + cam->transform()->up());
  EXPECT_GT(r.x, 0.5f);
  EXPECT_NEAR(r.y, 0.5f, 1e-4f);
  EXPECT_GT(u.y, 0.5f);
  EXPECT_EQ(Camera::main(), cam);
}

INSTANTIATE_TEST_SUITE_P(PerspectiveAndOrtho, CameraConversions, ::testing::Bool());

TEST(Camera, PerspectiveEdgesFollowTheFieldOfView) {
  Runtime rt;
  Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
  cam->fieldOfView = 90.f;
  // The top edge at depth d is d * tan(45) = d above the axis.
  Vector3 top = cam->ViewportToWorldPoint({0.5f, 1.f, 3.f});
  EXPECT_NEAR(top.y, 3.f, 1e-4f);
  Vector3 right = cam->ViewportToWorldPoint({1.f, 0.5f, 3.f});
  // The field of view is vertical, so the width follows from the aspect: 3 * 540 / 960 = 1.6875.
  EXPECT_NEAR(right.x, 3.f * 540.f / 960.f, 1e-4f);
  Ray ray = cam->ScreenPointToRay({540, 960, 0});
  EXPECT_NEAR(ray.direction.magnitude(), 1.f, 1e-5f);
  EXPECT_NEAR(ray.origin.z, cam->nearClipPlane, 1e-4f);
  // Solves origin.z + t * direction.z = 10 for t, because the ray starts on the near plane and its
  // unit direction is slanted. The top right corner then lands at x 5.625, y 10.
  Vector3 hit = ray.GetPoint((10.f - ray.origin.z) / ray.direction.z);
  EXPECT_NEAR(hit.x, 10.f * 540.f / 960.f, 1e-3f);
  EXPECT_NEAR(hit.y, 10.f, 1e-3f);
}

TEST(Camera, ViewportRectAndTargetTextureSizeThePixels) {
  Runtime rt;
  Screen::SetSize(1080, 1920);
  Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
  // The rectangle is in fractions of the screen: half of 1080 gives x 540 and width 540, half of
  // 1920 gives height 960. A point straight ahead falls in its middle, 540 + 270 = 810.
  cam->rect = Rect(0.5f, 0, 0.5f, 0.5f);
  EXPECT_EQ(cam->pixelRect(), Rect(540, 0, 540, 960));
  EXPECT_NEAR(cam->WorldToScreenPoint({0, 0, 5}).x, 810.f, 1e-3f);
  // From here the texture, not the screen, sets the pixel size.
  cam->targetTexture = std::make_shared<RenderTexture>(256, 256);
  cam->rect = Rect(0, 0, 1, 1);
  EXPECT_EQ(cam->pixelWidth(), 256);
  EXPECT_FLOAT_EQ(cam->aspect(), 1.f);
}

TEST(Camera, MainIsTheEnabledTaggedCamera) {
  Runtime rt;
  EXPECT_EQ(Camera::main(), nullptr);
  GameObject* other = GameObject::Create("Preview");
  auto* preview = other->AddComponent<Camera>();
  // A camera without the tag is not main, whatever its depth.
  preview->depth = 5;
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* cam = MakeCamera({}, {});
  cam->depth = -1;
  EXPECT_EQ(Camera::main(), cam);
  auto all = Camera::allCameras();
  ASSERT_EQ(all.size(), 2u);
  // Lower depth comes first: -1 before 5, although this camera was created later.
  EXPECT_EQ(all[0], cam);
  cam->setEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
  cam->setEnabled(true);
  // Deactivating the object counts like disabling the camera, and also takes it out of
  // allCameras().
  cam->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  EXPECT_EQ(Camera::allCameras().size(), 1u);
}
