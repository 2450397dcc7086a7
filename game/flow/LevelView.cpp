#include "game/flow/LevelView.h"

#include "engine/content/Fields.h"
#include "engine/tween/Tweens.h"
#include "engine/platform/Prefs.h"
#include "game/flow/GameManager.h"
#include "game/rewards/ZelvoCoin.h"
#include "game/studio/PrefKeys.h"

ENGINE_DEFINE_COMPONENT(LevelView) {
  f.Field("drawCharacter", &LevelView::drawCharacter)
      .Field("drawWeapon", &LevelView::drawWeapon)
      .Field("enemyWavesTime", &LevelView::enemyWavesTime)
      .Field("levelRewardMultiplier", &LevelView::levelRewardMultiplier)
      .Field("levelReward", &LevelView::levelReward)
      .Field("weaponDamageMultiplier", &LevelView::weaponDamageMultiplier)
      .Field("waterColliderTag", &LevelView::waterColliderTag)
      .Field("minWaterScale", &LevelView::minWaterScale)
      .Field("playerCannotGoBack", &LevelView::playerCannotGoBack)
      .Field("isKeepLoseLevel", &LevelView::isKeepLoseLevel)
      .Field("enemyWaveSeconds", &LevelView::enemyWaveSeconds)
      .Field("OnLevelWon", &LevelView::OnLevelWon)
      .Field("OnMonsterDeath", &LevelView::OnMonsterDeath)
      .Field("OnAllEnemiesDead", &LevelView::OnAllEnemiesDead)
      .Method("OnCharacterSend", &LevelView::OnCharacterSend)
      .Method("ShowCoins", &LevelView::ShowCoins)
      .Method("HideCoins", &LevelView::HideCoins)
      .Method("ShrinkWaterColliders", &LevelView::ShrinkWaterColliders)
      .Method("ExpandWaterColliders", &LevelView::ExpandWaterColliders);
}

void LevelView::Start() {
  // Tap to start hides the coins before the game starts; the monster is already in play by then, so the
  // coins come back with the start, for it to pick up.
  if (GameManager* gm = GameManager::get()) gameStart_ = gm->OnGameStart.Subscribe([this] { ShowCoins(); });
  playerTargets.clear();
  for (PlayerTarget* t : GetComponentsInChildren<PlayerTarget>(true)) playerTargets.emplace_back(t);

  waterColliders.clear();
  waterCollidersOriginalScale.clear();
  for (engine::GameObject* g : engine::GameObject::FindGameObjectsWithTag(waterColliderTag)) {
    waterColliders.emplace_back(g);
    waterCollidersOriginalScale.push_back(g->transform()->localScale());
  }

  // A bonus level replayed after its monster was sent gives no coins.
  if (IsBonusLevel() && engine::Prefs::GetInt(PrefKeys::BonusLevelPlayed, 0) == GameManager::ShownLevel()) {
    for (auto& coin : coins())
      if (coin) engine::Destroy(coin.get());
  }
}

const std::vector<engine::Ref<engine::GameObject>>& LevelView::coins() {
  if (!coinsCollected_) {
    coinsCollected_ = true;
    cachedCoins.clear();
    for (ZelvoCoin* c : GetComponentsInChildren<ZelvoCoin>(true)) cachedCoins.emplace_back(c->gameObject());
  }
  return cachedCoins;
}

void LevelView::SetCoinsActive(bool active) {
  for (auto& coin : coins())
    if (coin) coin->SetActive(active);
}

void LevelView::ShowCoins() { SetCoinsActive(true); }
void LevelView::HideCoins() { SetCoinsActive(false); }

void LevelView::OnCharacterSend() {
  ShowCoins();
  if (IsBonusLevel()) engine::Prefs::SetInt(PrefKeys::BonusLevelPlayed, GameManager::ShownLevel());
}

void LevelView::ShrinkWaterColliders() {
  if (waterCollidersShrinked) return;
  waterCollidersShrinked = true;
  for (auto& water : waterColliders) {
    if (!water) continue;
    engine::Tweens::Kill(water->transform());  // an expansion still running
    engine::Tweens::ScaleX(water->transform(), minWaterScale, kShrinkSeconds);
  }
}

void LevelView::ExpandWaterColliders() {
  if (!waterCollidersShrinked) return;
  for (size_t i = 0; i < waterColliders.size() && i < waterCollidersOriginalScale.size(); ++i) {
    if (!waterColliders[i]) continue;
    engine::Tweens::Kill(waterColliders[i]->transform());
    engine::Tweens::Scale(waterColliders[i]->transform(), waterCollidersOriginalScale[i], kExpandSeconds);
  }
  waterCollidersShrinked = false;
}
