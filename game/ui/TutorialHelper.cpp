/*
 * Asks the HUD for the finger tutorial on each frame in which the monster is close to this point;
 * nothing here hides it, the requests simply stop.
 */
#include "game/ui/TutorialHelper.h"

#include "engine/content/Fields.h"
#include "engine/render/Camera.h"
#include "game/combat/CharacterManager.h"
#include "game/combat/StickmanDefender.h"
#include "game/flow/GameManager.h"
#include "game/ui/UIManager.h"

ENGINE_DEFINE_COMPONENT(TutorialHelper) {
  f.Field("showsTutorial", &TutorialHelper::showsTutorial)
      .Field("minDistanceToShowTutorial", &TutorialHelper::minDistanceToShowTutorial);
}

void TutorialHelper::Update() {
  if (!showsTutorial || !WantsFinger(transform(), minDistanceToShowTutorial)) return;
  if (UIManager* hud = UIManager::get()) hud->ActivateFingerTutorial();
}

bool TutorialHelper::OnScreen(const engine::Transform* point) {
  engine::Camera* cam = engine::Camera::main();
  if (!cam || !point) return false;
  // The view spans 0 to 1 on both axes, so x = 1.2 lies past the right edge and a point exactly on
  // an edge fails.
  const engine::Vector3 v = cam->WorldToViewportPoint(point->position());
  return v.x > 0.f && v.x < 1.f && v.y > 0.f && v.y < 1.f;
}

bool TutorialHelper::WantsFinger(const engine::Transform* point, float minDistance) {
  const GameManager* gm = GameManager::get();
  const CharacterManager* cm = CharacterManager::get();
  const StickmanDefender* monster = cm ? cm->currentGroundDefender.get() : nullptr;
  // Only while playing: after the results the finger's hint would come back over the results panel.
  if (!gm || !monster || !point || gm->currentState != GameState::Playing || !gm->IsFirstLoop()) return false;
  // A monster exactly at minDistance still counts; with the default 3.5, a distance of 3.6 does
  // not.
  if (engine::Vector3::Distance(monster->transform()->position(), point->position()) > minDistance) return false;
  return OnScreen(point);
}
