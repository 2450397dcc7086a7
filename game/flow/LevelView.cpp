#include "game/flow/LevelView.h"

#include <cmath>

#include "engine/content/Fields.h"
#include "engine/tween/Tweens.h"
#include "engine/platform/Prefs.h"
#include "game/combat/CharacterManager.h"
#include "game/combat/StickmanDefender.h"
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
  waterSides_.assign(waterColliders.size(), 0.f);
  waterCrossed_.assign(waterColliders.size(), false);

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

namespace {
// Which side of a water collider (a box along its local x) a point is on: +1 or -1 along its forward axis, 0
// within its depth.
float WaterSide(const engine::GameObject& water, const engine::Vector3& p) {
  const engine::Transform* t = water.transform();
  const float d = engine::Vector3::Dot(p - t->position(), t->forward().normalized());
  return std::fabs(d) <= 0.5f * std::fabs(t->lossyScale().z) ? 0.f : (d > 0.f ? 1.f : -1.f);
}

StickmanDefender* Monster() {
  CharacterManager* cm = CharacterManager::get();
  return cm ? cm->currentGroundDefender.get() : nullptr;
}
}  // namespace

// A giant that waded across was stranded when the bank came back, with a plant or a pick-up on the first side
// out of its reach for the rest of the level (and a giant that came back left the other side's out of reach): a
// bank the monster crossed while it was narrow stays narrow.
void LevelView::Update() {
  if (!waterCollidersShrinked) return;
  StickmanDefender* monster = Monster();
  if (!monster) return;
  const engine::Vector3 at = monster->transform()->position();
  for (size_t i = 0; i < waterColliders.size() && i < waterSides_.size(); ++i) {
    if (!waterColliders[i] || waterCrossed_[i]) continue;
    const float side = WaterSide(*waterColliders[i], at);
    if (waterSides_[i] == 0.f) waterSides_[i] = side;  // narrowed with the monster in it
    else if (side != 0.f && side != waterSides_[i]) waterCrossed_[i] = true;
  }
}

void LevelView::ShrinkWaterColliders() {
  if (waterCollidersShrinked) return;
  waterCollidersShrinked = true;
  StickmanDefender* monster = Monster();
  for (size_t i = 0; i < waterColliders.size() && i < waterSides_.size(); ++i) {
    const bool known = waterColliders[i] && monster;
    waterSides_[i] = known ? WaterSide(*waterColliders[i], monster->transform()->position()) : 0.f;
  }
  for (size_t i = 0; i < waterColliders.size(); ++i) {
    auto& water = waterColliders[i];
    if (!water || (i < waterCrossed_.size() && waterCrossed_[i])) continue;
    engine::Tweens::Kill(water->transform());  // an expansion still running
    engine::Tweens::ScaleX(water->transform(), minWaterScale, kShrinkSeconds);
  }
}

void LevelView::ExpandWaterColliders() {
  if (!waterCollidersShrinked) return;
  for (size_t i = 0; i < waterColliders.size() && i < waterCollidersOriginalScale.size(); ++i) {
    if (!waterColliders[i] || (i < waterCrossed_.size() && waterCrossed_[i])) continue;
    engine::Tweens::Kill(waterColliders[i]->transform());
    engine::Tweens::Scale(waterColliders[i]->transform(), waterCollidersOriginalScale[i], kExpandSeconds);
  }
  waterCollidersShrinked = false;
}
