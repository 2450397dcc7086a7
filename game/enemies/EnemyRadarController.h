// The HUD's enemy radar: up to `poolSize` markers at the screen border, each pointing from the screen centre
// toward one of the nearest enemies that are off screen.
#pragma once
#include <vector>

#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
class Image;
}  // namespace engine
class EnemyController;
class StickmanDefender;

// API
//   PopulatePool()                     poolSize hidden copies of enemyMarkerPrefab under the radar (on Start)
//   DisableAll()                       hide every marker
//   static MarkerPlace(viewport, screen)   where a marker for that viewport point sits, in pixels
// The marker art points up; each frame its up direction turns toward its place, seen from the screen centre.
class EnemyRadarController : public engine::Behaviour {
  ENGINE_COMPONENT(EnemyRadarController, engine::Behaviour)
 public:
  static constexpr float kMinX = 0.05f, kMaxX = 0.95f;
  static constexpr float kMinY = 0.15f, kMaxY = 0.95f;

  engine::Ref<engine::Image> enemyMarkerPrefab;
  int poolSize = 5;
  std::vector<engine::Ref<engine::Image>> markerPool;
  engine::Ref<EnemyController> eManager;
  engine::Ref<StickmanDefender> defender;

  void Start() override;
  void Update() override;

  void PopulatePool();
  void DisableAll();

  // The viewport point clamped into the border box and scaled to pixels. A point behind the camera is
  // mirrored first, so that its marker sits on the side the enemy really is.
  static engine::Vector2 MarkerPlace(engine::Vector3 viewport, engine::Vector2 screen);

 private:
  engine::Camera* GameCamera() const;
};
