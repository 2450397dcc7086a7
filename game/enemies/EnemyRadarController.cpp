#include "game/enemies/EnemyRadarController.h"

#include <algorithm>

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

engine::Camera* EnemyRadarController::GameCamera() const {
  if (CameraController* cc = CameraController::get())
    if (cc->cam) return cc->cam.get();
  return engine::Camera::main();
}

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
  if (!defender) {
    if (CharacterManager* cm = CharacterManager::get()) defender = cm->currentGroundDefender;
    return;
  }
  std::vector<StickmanEnemy*> off;
  for (StickmanEnemy* e : live)
    if (e->IsOutOfScreen()) off.push_back(e);
  const Vector3 from = defender->transform()->position();
  std::stable_sort(off.begin(), off.end(), [&from](StickmanEnemy* a, StickmanEnemy* b) {
    return Vector3::Distance(a->transform()->position(), from) < Vector3::Distance(b->transform()->position(), from);
  });
  DisableAll();
  engine::Camera* cam = GameCamera();
  if (!cam) return;
  const Vector2 screen(static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()));
  const Vector2 centre(screen.x * 0.5f, screen.y / 2.f);
  const size_t shown = std::min(off.size(), markerPool.size());
  for (size_t j = 0; j < shown; ++j) {
    engine::Image* marker = markerPool[j].get();
    if (!marker) continue;
    marker->gameObject()->SetActive(true);
    const Vector2 place = MarkerPlace(cam->WorldToViewportPoint(off[j]->transform()->position()), screen);
    // Anchored positions are canvas units; the canvas scales them to pixels.
    const engine::Canvas* canvas = marker->canvas();
    const float scale = canvas && canvas->currentScale() > 0.f ? canvas->currentScale() : 1.f;
    if (auto* rt = marker->rectTransform()) rt->setAnchoredPosition(place * (1.f / scale));
    const Vector2 dir = place - centre;
    if (dir.sqrMagnitude() > 1e-6f)
      marker->transform()->setRotation(engine::Quaternion::FromToRotation(Vector3::up(), Vector3(dir.x, dir.y, 0.f)));
  }
}
