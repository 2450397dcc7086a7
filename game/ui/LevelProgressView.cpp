/*
 * Counts the deaths of stickmen and turns them into the fill, score and remaining-count text of a
 * ProgressBarController. Start subscribes to the game start and to deaths; from then on the death
 * event raises killed_, and Update pushes that state to the bar each frame. The total comes from
 * LevelEnemies, which both the fill and the counter use, so they agree within a frame.
 */
#include "game/ui/LevelProgressView.h"

#include <algorithm>
#include <string>

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/EnemySpawnPoint.h"
#include "game/enemies/StickmanEnemy.h"
#include "game/flow/GameManager.h"
#include "game/ui/ProgressBarController.h"

ENGINE_DEFINE_COMPONENT(LevelProgressView) { f.Field("bar", &LevelProgressView::bar); }

void LevelProgressView::Start() {
  if (!bar) bar = GetComponent<ProgressBarController>();
  if (GameManager* gm = GameManager::get())
    onStart_ = gm->OnGameStart.Subscribe([this] {
      if (bar) bar->ShowBar();
    });
  if (EnemyController* enemies = EnemyController::get())
    onDie_ = enemies->onStickmanDie.Subscribe([this](StickmanEnemy*) { ++killed_; });
}

void LevelProgressView::OnDestroy() {
  onStart_ = {};
  onDie_ = {};
}

// Takes the larger of the planned count and the enemies seen so far. With 10 planned, 4 killed and
// 8 alive the total is max(10, 12) = 12, so Progress gives 4 / 12 and the counter shows 8.
int LevelProgressView::LevelEnemies() const {
  // A level's spawn points come with it, so one count per level holds; without a level, count every time.
  GameManager* gm = GameManager::get();
  const void* level = gm ? gm->currentLevel() : nullptr;
  if (!level || level != plannedFor_) {
    planned_ = 0;
    // The true argument widens the search to inactive spawn points, so points not switched on yet
    // are planned for too.
    for (EnemySpawnPoint* point : engine::GameObject::FindObjectsOfType<EnemySpawnPoint>(true))
      planned_ += static_cast<int>(point->enemyPositions.size());
    plannedFor_ = level;
  }
  const int planned = planned_;
  // Enemies made elsewhere (spawners, triggers) count once they are alive.
  return std::max(planned, killed_ + std::max(0, StickmanEnemy::totalEnemies()));
}

float LevelProgressView::Progress() const {
  const int total = LevelEnemies();
  // The total is tested first because a level with no enemies would divide by zero.
  return total > 0 ? std::clamp(static_cast<float>(killed_) / static_cast<float>(total), 0.f, 1.f) : 0.f;
}

void LevelProgressView::Update() {
  ProgressBarController* b = bar.get();
  if (!b) return;
  b->currentScore = static_cast<float>(killed_);
  if (engine::Image* fill = b->barFiller.get()) fill->fillAmount = Progress();
  const int left = std::max(0, LevelEnemies() - killed_);
  // shownLeft_ starts at -1, which left can't be, so the first frame with a counter writes the
  // text. After that the string is rebuilt on a change alone.
  if (left != shownLeft_ && b->personsCounter) {
    shownLeft_ = left;
    b->personsCounter->text = std::to_string(left);
  }
}
