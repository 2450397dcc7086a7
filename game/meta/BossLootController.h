// The boss loot screen: after a boss level's last enemy, the boss's loot (coins, or a weapon) is offered for a
// rewarded video. Taken or declined, the level then ends as won. The loot is the boss level's bossLoot text:
// empty for none, a whole number for that many coins, any other text for the screen's unlockingWeapon.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class LootButtonController;

// API
//   SetupAndShow()           the level loop's boss loot call: shows the offer, or ends the level at once when
//                            there is nothing to give (no loot, not a boss level, the weapon already owned)
//   OnGetItButtonPress()     take: the video, then OnComeFromReward(ok)
//   OnNoThanksPress()        decline: the weapon marked as passed, the level ends as won
//   CloseAndContinue()       screen hidden, EndGame(true)
//   static CoinLoot(text)    the coins of a whole-number loot text; none for any other text
class BossLootController : public engine::Behaviour {
  ENGINE_COMPONENT(BossLootController, engine::Behaviour)
 public:
  static constexpr float kShowSeconds = 0.4f;
  static constexpr float kCoinRadius = 120.f;

  engine::Ref<engine::GameObject> lootScreen;
  engine::Ref<engine::Image> itemIcon;
  engine::Ref<engine::Text> itemLabel;
  engine::Ref<engine::GameObject> getItButton, noThanksButton;
  engine::Ref<LootButtonController> lootButton;
  std::string unlockingWeapon;
  engine::Ref<engine::Text> lootQuantityText;

  bool lootIsMoney = false;
  bool lootingReward = false;

  void Awake() override;
  void Start() override;

  void SetupAndShow();
  void OnGetItButtonPress();
  void OnComeFromReward(bool success);
  void OnNoThanksPress();
  void CloseAndContinue();
  static std::optional<int> CoinLoot(std::string_view text);
  bool shown() const { return shown_; }

 private:
  bool shown_ = false;
  bool closed_ = false;
  engine::Subscription link_;
};
