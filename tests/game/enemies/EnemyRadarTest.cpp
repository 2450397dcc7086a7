// The enemy radar: markers only for enemies off screen, nearest first, at most the pool size, clamped to the
// border box and pointing from the screen centre toward the enemy.
#include <gtest/gtest.h>

#include "EnemyWorld.h"
#include "engine/render/Camera.h"
#include "game/enemies/EnemyRadarController.h"

using namespace enemytest;

namespace {

struct RadarWorld {
  EnemyWorld w{WorldOptions{.waveTimes = {}, .display = false, .monster = true}};
  EnemyRadarController* radar = nullptr;

  RadarWorld() {
    // A camera above and behind the monster, looking along +z.
    GameObject* camObject = GameObject::Create("Camera");
    camObject->setTag("MainCamera");
    camObject->transform()->setPosition({0, 8, -10});
    camObject->transform()->setRotation(Quaternion::LookRotation(Vector3(0, -8, 10).normalized()));
    camObject->AddComponent<Camera>();
    GameObject* hud = GameObject::CreateWith<RectTransform>("Radar");
    GameObject* marker = GameObject::CreateWith<RectTransform>("Marker", hud->transform());
    marker->SetActive(false);
    radar = hud->AddComponent<EnemyRadarController>();
    radar->enemyMarkerPrefab = marker->AddComponent<Image>();
    w.rt->Step(EnemyWorld::kDt);
  }
  int Shown() const {
    int n = 0;
    for (auto& m : radar->markerPool) n += m->gameObject()->activeSelf() ? 1 : 0;
    return n;
  }
  void Frames(int n = 2) {
    for (int i = 0; i < n; ++i) w.rt->Step(EnemyWorld::kDt);
  }
};

}  // namespace

TEST(EnemyRadarTest, MarksTheNearestOffScreenEnemiesUpToThePoolSize) {
  RadarWorld s;
  ASSERT_EQ(s.radar->markerPool.size(), 5u);
  EXPECT_EQ(s.Shown(), 0);

  s.w.MakeEnemy({0, 0, 4});  // in view: no marker
  s.Frames();
  EXPECT_EQ(s.Shown(), 0);

  // Seven enemies far to the right, off screen: only five markers.
  for (int i = 0; i < 7; ++i) s.w.MakeEnemy({40.f + 5.f * static_cast<float>(i), 0, 4});
  s.Frames();
  EXPECT_EQ(s.Shown(), 5);
  for (auto& m : s.radar->markerPool) {
    const Vector2 p = m->rectTransform()->anchoredPosition();
    EXPECT_NEAR(p.x, 0.95f * 540.f, 0.5f) << "clamped to the right border";
    const Vector2 dir = (p - Vector2(270.f, 480.f)).normalized();
    EXPECT_NEAR(m->transform()->up().x, dir.x, 1e-3f) << "points from the centre toward its place";
    EXPECT_NEAR(m->transform()->up().y, dir.y, 1e-3f);
    EXPECT_GT(dir.x, 0.8f) << "to the right";
  }

  s.w.controller->KillAllEnemies();
  s.Frames(4);
  EXPECT_EQ(s.Shown(), 0) << "no enemy left, no marker";
}

TEST(EnemyRadarTest, MarkerPlacesClampToTheBorderBoxAndMirrorPointsBehindTheCamera) {
  struct Case {
    Vector3 viewport;
    Vector2 place;
  };
  const Vector2 screen(540, 960);
  const Case cases[] = {
      {{2.0f, 0.5f, 5.f}, {0.95f * 540, 0.5f * 960}},  // straight to the right
      {{-1.f, -1.f, 5.f}, {0.05f * 540, 0.15f * 960}},  // below left: above the joystick band
      {{0.5f, 3.0f, 5.f}, {0.5f * 540, 0.95f * 960}},
      {{0.3f, 0.5f, -5.f}, {0.7f * 540, 0.5f * 960}},  // behind the camera, left of centre: really right
  };
  for (const Case& c : cases) {
    const Vector2 p = EnemyRadarController::MarkerPlace(c.viewport, screen);
    EXPECT_NEAR(p.x, c.place.x, 0.01f);
    EXPECT_NEAR(p.y, c.place.y, 0.01f);
  }
}
