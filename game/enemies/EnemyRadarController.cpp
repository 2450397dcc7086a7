/*
 * Points pooled markers at the off-screen enemies nearest to the defender. Start finds the enemy
 * controller and fills the pool; from then on Update does everything anew each frame. It projects
 * the live enemies through the game camera, keeps those outside the viewport, orders the nearest
 * ones, hides the whole pool and shows one marker per chosen enemy. Markers belong to no enemy:
 * slot 0 goes to whichever is nearest in that frame.
 */
#include "game/enemies/EnemyRadarController.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/CameraController.h"
#include "game/combat/CharacterManager.h"
#include "game/combat/StickmanDefender.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/StickmanEnemy.h"

using engine::Vector2;
using engine::Vector3;

ENGINE_DEFINE_COMPONENT(EnemyRadarController) {
  f.Field("enemyMarkerPrefab", &EnemyRadarController::enemyMarkerPrefab)
      .Field("poolSize", &EnemyRadarController::poolSize)
      .Method("PopulatePool", &EnemyRadarController::PopulatePool)
      .Method("DisableAll", &EnemyRadarController::DisableAll);
}

void EnemyRadarController::Start() {
  eManager = EnemyController::get();
  PopulatePool();
}

// Appends to the pool, so a second call adds another poolSize markers rather than replacing the
// first ones.
void EnemyRadarController::PopulatePool() {
  if (!enemyMarkerPrefab) return;
  for (int i = 0; i < poolSize; ++i) {
    engine::Image* marker = engine::Instantiate(enemyMarkerPrefab.get(), transform());
    if (!marker) continue;
    marker->gameObject()->SetActive(false);
    markerPool.emplace_back(marker);
  }
}

void EnemyRadarController::DisableAll() {
  for (auto& m : markerPool)
    if (m && m->gameObject()->activeSelf()) m->gameObject()->SetActive(false);
}

// The camera controller's camera comes first; the engine's main camera stands in when there is no
// controller or it has no camera.
engine::Camera* EnemyRadarController::GameCamera() const {
  if (CameraController* cc = CameraController::get())
    if (cc->cam) return cc->cam.get();
  return engine::Camera::main();
}

// On a 1000 x 2000 screen, viewport (1.4, 0.5) in front of the camera clamps to (0.95, 0.5) and
// gives (950, 1000). Behind the camera, (0.3, 0.4) is mirrored to (0.7, 0.6) and gives (700,
// 1200).
Vector2 EnemyRadarController::MarkerPlace(Vector3 v, Vector2 screen) {
  if (v.z < 0.f) {
    v.x = 1.f - v.x;
    v.y = 1.f - v.y;
  }
  return {std::clamp(v.x, kMinX, kMaxX) * screen.x, std::clamp(v.y, kMinY, kMaxY) * screen.y};
}

void EnemyRadarController::Update() {
  EnemyController* enemies = eManager.get();
  std::vector<StickmanEnemy*> live = enemies ? enemies->LiveEnemies() : std::vector<StickmanEnemy*>{};
  if (live.empty()) {
    DisableAll();
    return;
  }
  // A defender found here is first used in the next frame; until then the markers stay as they
  // were.
  if (!defender) {
    if (CharacterManager* cm = CharacterManager::get()) defender = cm->currentGroundDefender;
    return;
  }
  engine::Camera* cam = GameCamera();
  if (!cam) {  // no game camera: nothing can be said to be off screen
    DisableAll();
    return;
  }
  // The camera's matrices made once for the whole crowd (as StickmanEnemy::IsOutOfScreen makes them per call),
  // and each distance once, not at every comparison of the sort.
  const engine::Matrix4x4 toView = cam->worldToCameraMatrix(), projection = cam->projectionMatrix();
  // Nearness is measured from the defender, not from the camera.
  const Vector3 from = defender->transform()->position();
  struct Off {
    float distance;
    size_t order;  // in the live list
    StickmanEnemy* enemy;
  };
  std::vector<Off> off;
  for (StickmanEnemy* e : live) {
    const Vector3 p = e->transform()->position();
    const Vector3 view = toView.MultiplyPoint3x4(p);
    const engine::Vector4 clip = projection * engine::Vector4(view.x, view.y, view.z, 1.f);
    // A w near zero is replaced by a tiny value so that the divisions below stay defined.
    const float w = std::fabs(clip.w) > 1e-7f ? clip.w : 1e-7f;
    // Maps clip space from -1..1 to 0..1: clip.x 2 with w 4 gives 0.5, then 0.75 of the screen
    // width.
    const float x = clip.x / w * 0.5f + 0.5f, y = clip.y / w * 0.5f + 0.5f;
    // The size is read before the element goes in, so order counts 0, 1, 2 among the off-screen
    // enemies and rises in live-list order, which is enough to break ties.
    if (!(x > 0.f && x < 1.f && y > 0.f && y < 1.f)) off.push_back({Vector3::Distance(p, from), off.size(), e});
  }
  // Only the nearest get a marker: ties keep the list's order, as a stable sort of all would.
  const size_t shown = std::min(off.size(), markerPool.size());
  // With 12 enemies off screen and 5 markers, the first 5 slots end up sorted; the order of the
  // other 7 is unspecified, and the loop below does not read them.
  std::partial_sort(off.begin(), off.begin() + static_cast<std::ptrdiff_t>(shown), off.end(),
                    [](const Off& a, const Off& b) {
                      return a.distance != b.distance ? a.distance < b.distance : a.order < b.order;
                    });
  // Clears last frame's markers first, since fewer may be needed now.
  DisableAll();
  const Vector2 screen(static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()));
  const Vector2 centre(screen.x * 0.5f, screen.y / 2.f);
  for (size_t j = 0; j < shown; ++j) {
    engine::Image* marker = markerPool[j].get();
    if (!marker) continue;
    marker->gameObject()->SetActive(true);
    const Vector2 place = MarkerPlace(cam->WorldToViewportPoint(off[j].enemy->transform()->position()), screen);
    // Anchored positions are canvas units; the canvas scales them to pixels.
    const engine::Canvas* canvas = marker->canvas();
    const float scale = canvas && canvas->currentScale() > 0.f ? canvas->currentScale() : 1.f;
    // With a canvas scale of 2, the pixel place (700, 1200) becomes the anchored position (350,
    // 600). The direction below stays in pixels, like the centre it is measured from.
    if (auto* rt = marker->rectTransform()) rt->setAnchoredPosition(place * (1.f / scale));
    const Vector2 dir = place - centre;
    // A marker exactly at the centre has no direction to turn to and keeps its rotation.
    if (dir.sqrMagnitude() > 1e-6f)
      marker->transform()->setRotation(engine::Quaternion::FromToRotation(Vector3::up(), Vector3(dir.x, dir.y, 0.f)));
  }
}
