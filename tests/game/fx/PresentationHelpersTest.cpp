/*
 * Drives small presentation components in a headless world and compares the transforms, colours
 * and counters they leave behind. The parabola checks call a static function and need no world;
 * the others build a world first, create objects in it, and let simulated time pass between an
 * action and its check. Pointer and trigger handlers are called directly, so neither input nor a
 * real collision takes part.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/fx/ButtonAnimation.h"
#include "game/fx/CanvasLookToCamera.h"
#include "game/fx/Rotator.h"
#include "game/fx/ShowUpAnimation.h"
#include "game/fx/ZelvoTrigger.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

struct World : HeadlessWorld {
  World() : HeadlessWorld(Options{.seed = 0}) {
  }
  void Seconds(float s, float dt = 0.02f) { RunSeconds(s, dt); }
};

// Compares each axis on its own, so eps bounds the error per component and not the distance. A
// failure is reported at these lines, not at the caller's.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(SampleParabola, EndsAndTopOnLevelGround) {
  const Vector3 s(0, 1, 0), e(10, 1.05f, 4);
  ExpectNear(ZelvoTrigger::SampleParabola(s, e, 3.f, 0.f), s);
  ExpectNear(ZelvoTrigger::SampleParabola(s, e, 3.f, 1.f), e);
  // The ends differ by 0.05 in height and still count as level: the top is the midpoint (5, 1.025,
  // 2) lifted straight up to (5, 4.025, 2). A lift square to this slight slope would shift x by
  // about 0.013, well over the tolerance.
  ExpectNear(ZelvoTrigger::SampleParabola(s, e, 3.f, 0.5f), (s + e) * 0.5f + Vector3(0, 3, 0));
}

TEST(SampleParabola, SlopedArchBulgesAcrossTheTravel) {
  // The travel is a 3-4-5 triangle, run both uphill and downhill. An offset such as (-1.2, 1.6, 0)
  // fits all three midpoint checks: length 2, dot product -4.8 + 4.8 = 0, and y above zero. A
  // plain vertical lift of 2 would give a dot product of 6 or -6.
  for (auto [s, e] : {std::pair{Vector3(0, 0, 0), Vector3(4, 3, 0)}, std::pair{Vector3(4, 3, 0), Vector3(0, 0, 0)}}) {
    ExpectNear(ZelvoTrigger::SampleParabola(s, e, 2.f, 0.f), s);
    ExpectNear(ZelvoTrigger::SampleParabola(s, e, 2.f, 1.f), e);
    Vector3 offset = ZelvoTrigger::SampleParabola(s, e, 2.f, 0.5f) - (s + e) * 0.5f;
    EXPECT_NEAR(offset.magnitude(), 2.f, 1e-3f);
    EXPECT_NEAR(Vector3::Dot(offset, e - s), 0.f, 1e-3f);  // square to the travel
    EXPECT_GT(offset.y, 0.f);                              // and upwards, whichever way it goes
  }
}

TEST(Rotator, TurnsAboutItsOwnUpNotTheWorlds) {
  World w;
  const Quaternion tilt = Quaternion::Euler(90, 0, 0);  // own up is the world's forward
  engine::GameObject* go = engine::GameObject::Create("Rotator");
  go->transform()->setLocalRotation(tilt);
  go->AddComponent<Rotator>()->speed = 90.f;
  w.Seconds(1.f);

  // Multiplying on the right turns within the tilted frame, on the left about the world's axis, so
  // the order of the factors is what tells the two cases apart.
  const Quaternion ownUp90 = tilt * Quaternion::Euler(0, 90, 0);
  const Quaternion worldUp90 = Quaternion::Euler(0, 90, 0) * tilt;
  EXPECT_GT(Quaternion::Angle(ownUp90, worldUp90), 10.f);  // the two axes really differ
  EXPECT_LT(Quaternion::Angle(go->transform()->rotation(), ownUp90), 0.5f);
}

struct ButtonWorld : World {
  ButtonAnimation* anim = nullptr;
  engine::Image* bg = nullptr;
  engine::Transform* button = nullptr;
  ButtonWorld() {
    engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>("Button");
    // Kept inactive until the references, colours and scale are set, so that the animation wakes
    // with them in place; the test expects initialScale to be the 2 set here.
    go->SetActive(false);
    bg = go->AddComponent<engine::Image>();
    anim = go->AddComponent<ButtonAnimation>();
    anim->button = go;
    anim->bg = bg;
    anim->initialColor = engine::Color::white();
    anim->finalColor = engine::Color::red();
    go->transform()->setLocalScale({2, 2, 2});
    go->SetActive(true);
    button = go->transform();
  }
};

TEST(ButtonAnimation, GrowsOnceAndGoesBack) {
  ButtonWorld w;
  EXPECT_EQ(w.anim->initialScale, Vector3(2, 2, 2));
  w.anim->OnPointerEnter();
  EXPECT_EQ(w.bg->color, engine::Color::red());
  w.Seconds(0.1f);
  w.anim->OnPointerEnter();  // a second enter without an exit changes nothing
  w.Seconds(0.3f);
  // Had the second enter taken the half-grown scale as its new base, the button would end above
  // 2.25.
  ExpectNear(w.button->localScale(), {2.25f, 2.25f, 2.25f});
  EXPECT_TRUE(w.anim->animated);

  w.anim->OnPointerExit();
  EXPECT_EQ(w.bg->color, engine::Color::white());
  w.Seconds(0.3f);
  ExpectNear(w.button->localScale(), {2, 2, 2});
  EXPECT_FALSE(w.anim->animated);
  w.anim->OnPointerExit();  // not animated: nothing
  EXPECT_FALSE(w.anim->animated);

  w.anim->EnableAnimation(false, false);
  w.anim->OnPointerEnter();
  EXPECT_FALSE(w.anim->animated);
  EXPECT_EQ(w.bg->color, engine::Color::white());
}

TEST(ButtonAnimation, InstantDisableGoesBackAsSoonAsItHasGrown) {
  ButtonWorld w;
  w.anim->instantDisable = true;
  w.anim->OnPointerEnter();
  w.Seconds(0.3f);
  EXPECT_GT(w.button->localScale().x, 2.f);
  // No exit is sent, so the return to the first scale comes from instantDisable alone.
  w.Seconds(0.3f);
  ExpectNear(w.button->localScale(), {2, 2, 2});
  EXPECT_FALSE(w.anim->animated);
}

TEST(ShowUpAnimation, SlidesInAndFollowsTheBannerOnlyAfterwards) {
  World w;
  engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>("Panel");
  auto* show = go->AddComponent<ShowUpAnimation>();
  show->initialPosition = {0, -300};
  show->finalPosition = {0, 40};
  show->finalPositionWithBanner = {0, 140};
  int completed = 0;
  auto sub = show->OnAnimationComplete.Subscribe([&] { ++completed; });
  auto* rect = static_cast<engine::RectTransform*>(go->transform());

  show->Movement();
  EXPECT_EQ(rect->anchoredPosition(), engine::Vector2(0, -300));
  w.Seconds(0.3f);
  show->AdjustWithBanner();  // before the slide-in ends: ignored
  w.Seconds(0.45f);
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(show->alreadyMoved);
  // An accepted banner call at 0.3 s would have led towards 140 instead.
  EXPECT_NEAR(rect->anchoredPosition().y, 40.f, 1e-3f);

  show->AdjustWithBanner();
  w.Seconds(0.2f);
  EXPECT_NEAR(rect->anchoredPosition().y, 140.f, 1e-3f);
  show->AdjustWithoutBanner();
  w.Seconds(0.2f);
  EXPECT_NEAR(rect->anchoredPosition().y, 40.f, 1e-3f);
  // The two banner moves do not raise the completion event again.
  EXPECT_EQ(completed, 1);
}

TEST(ZelvoTrigger, CallOnceFiresTheFirstEnterAndExitOnly) {
  for (bool once : {true, false}) {
    SCOPED_TRACE(once ? "callOnce" : "every time");
    World w;
    engine::GameObject* go = engine::GameObject::Create("Zone");
    auto* box = go->AddComponent<engine::BoxCollider>();
    auto* trigger = go->AddComponent<ZelvoTrigger>();
    trigger->callOnce = once;
    int enters = 0, stays = 0, exits = 0;
    auto s1 = trigger->onTriggerEnter.Subscribe([&] { ++enters; });
    auto s2 = trigger->onTriggerStay.Subscribe([&] { ++stays; });
    auto s3 = trigger->onTriggerExit.Subscribe([&] { ++exits; });
    // The test never sets isTrigger itself; after one step the component must have done so.
    w.rt->Step(0.02f);
    EXPECT_TRUE(box->isTrigger);
    for (int body = 0; body < 2; ++body) {
      trigger->OnTriggerEnter(nullptr);
      trigger->OnTriggerStay(nullptr);
      trigger->OnTriggerExit(nullptr);
    }
    EXPECT_EQ(enters, once ? 1 : 2);
    EXPECT_EQ(exits, once ? 1 : 2);
    // callOnce limits enter and exit but not stay, so both passes count in either mode.
    EXPECT_EQ(stays, 2);
  }
}

TEST(CanvasLookToCamera, FacesTheCameraUpright) {
  World w;
  engine::GameObject* cam = engine::GameObject::Create("Camera");
  cam->setTag("MainCamera");
  cam->AddComponent<engine::Camera>();
  cam->transform()->setPosition({0, 5, -10});
  auto* canvas = engine::GameObject::Create("Canvas")->AddComponent<CanvasLookToCamera>();
  // Three units sideways of the camera, which must not matter: the expected forward is (0, -0.447,
  // 0.894), while aiming straight along the line from the camera would give x about 0.26.
  canvas->transform()->setPosition({3, 0, 0});
  w.rt->Step(0.02f);
  // Turned away from the camera along the y-z plane: its face (the back of +z) points at it, no sideways lean.
  ExpectNear(canvas->transform()->forward(), Vector3(0, -5, 10).normalized());
  // The forward direction alone leaves roll about it free; a level right axis rules that out.
  EXPECT_NEAR(canvas->transform()->right().y, 0.f, 1e-4f);
}

}  // namespace
