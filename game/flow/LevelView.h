// A level's configuration and its scene-wide bits, on the root of every level template: whether a body is
// drawn, whether a weapon is asked for, wave times, rewards; the level's player targets, coins and water
// colliders. A reward multiplier of 5 marks a bonus level.
#pragma once
#include <string>
#include <vector>

#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/content/SceneEvent.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/common/PlayerTarget.h"

// API
//   IsBonusLevel()                      levelRewardMultiplier is kBonusMultiplier
//   OnCharacterSend()                   shows the coins; a bonus level remembers that it was played
//                                       (the game start shows them again: tap to start hid them)
//   ShowCoins() / HideCoins()           activate / deactivate every coin under the level
//   ShrinkWaterColliders()              X scale of the water colliders to minWaterScale over 0.2 s
//   ExpandWaterColliders()              back to their remembered scales over 0.3 s, but for a water collider
//                                       the monster crossed while it was narrow: that one stays narrow
//   coins()                             the level's coins, collected on first use
//   OnLevelWon                          raised with the win's results screen (level data binds it, e.g. an offer)
//   OnMonsterDeath                      bound in the level data (the save-me popup): the monster's death is
//                                       handed to it instead of ending the level at once
//   OnAllEnemiesDead                    bound in the level data (a boss level's loot): the last enemy's death
//                                       is handed to it instead of winning the level at once
class LevelView : public engine::Behaviour {
  ENGINE_COMPONENT(LevelView, engine::Behaviour)
 public:
  static constexpr int kBonusMultiplier = 5;
  static constexpr int kDefaultRewardMultiplier = 3;
  static constexpr float kShrinkSeconds = 0.2f;
  static constexpr float kExpandSeconds = 0.3f;

  bool drawCharacter = true;
  bool drawWeapon = false;
  // The enemy waves themselves are added to the level data with the wave sequence.
  std::vector<int> enemyWavesTime;
  std::vector<engine::Ref<PlayerTarget>> playerTargets;  // filled at start
  int levelRewardMultiplier = kDefaultRewardMultiplier;
  int levelReward = 20;
  float weaponDamageMultiplier = 1.f;
  std::string waterColliderTag = "WaterCollider";
  float minWaterScale = 0.3f;
  std::vector<engine::Ref<engine::GameObject>> waterColliders;  // filled at start
  std::vector<engine::Vector3> waterCollidersOriginalScale;
  bool waterCollidersShrinked = false;
  std::vector<engine::Ref<engine::GameObject>> cachedCoins;  // filled on first use
  // Carried by the level data; nothing reads them.
  bool playerCannotGoBack = true;
  bool isKeepLoseLevel = true;
  int enemyWaveSeconds = 20;
  engine::SceneEvent<> OnLevelWon;
  engine::SceneEvent<> OnMonsterDeath;
  engine::SceneEvent<> OnAllEnemiesDead;

  void Start() override;
  void Update() override;

  bool IsBonusLevel() const { return levelRewardMultiplier == kBonusMultiplier; }
  void OnCharacterSend();
  void ShowCoins();
  void HideCoins();
  void ShrinkWaterColliders();
  void ExpandWaterColliders();
  const std::vector<engine::Ref<engine::GameObject>>& coins();

 private:
  bool coinsCollected_ = false;
  std::vector<float> waterSides_;     // the monster's side of each water collider when the water narrowed
  std::vector<bool> waterCrossed_;    // crossed by the monster while narrow: stays narrow
  engine::Subscription gameStart_;
  void SetCoinsActive(bool active);
};
