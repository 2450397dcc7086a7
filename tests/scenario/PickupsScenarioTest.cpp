// Things to pick up and break, in the test arena with the real player control, joystick, camera rig and
// templates: the monster, steered through the joystick with a finger, walks into each power-up kind, whose
// effect holds for its duration and ends with its bar; a crate the monster throws at on its own bursts into
// its coins, and walking over them adds exactly their value to the balance.
#include "engine/content/Resources.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/PowerUpBarController.h"
#include "game/combat/ZelvoJoystick.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelView.h"
#include "game/powerups/PowerupHealth.h"
#include "game/powerups/PowerupsManager.h"
#include "game/rewards/CrateController.h"
#include "game/rewards/CurrencyManager.h"
#include "game/rewards/ZelvoCoin.h"
#include "game/studio/PrefKeys.h"
#include "tests/game/combat/CombatWorld.h"
#include "tests/game/powerups/PowerupKinds.h"

namespace combat_test {
namespace {

using powerups_test::KindCase;
using powerups_test::kTimedKinds;

GameObject* FromContent(const std::string& path) {
  GameObject* t = Resources::LoadTemplate(path);
  if (!t) return nullptr;
  GameObject* go = Instantiate(t);
  go->SetActive(true);
  return go;
}

// The arena with a level loop whose level is an empty template (for its player targets), the player control,
// the joystick, the camera rig, the power-up manager and the coin counter; the monster sent and landed.
struct Arena {
  CombatWorld w;
  CharacterManager* cm = nullptr;
  StickmanDefender* monster = nullptr;
  PowerupsManager* powerups = nullptr;
  CurrencyManager* currency = nullptr;
  static constexpr Vector2 kAnchor{270, 300};
  static constexpr float kRadiusPx = 100.f;

  Arena() {
    Prefs::SetInt(PrefKeys::InitialCurrencyAdded, 1);
    GameObject* levelTemplate = GameObject::Create("ArenaLevel");
    levelTemplate->SetActive(false);
    auto* view = levelTemplate->AddComponent<LevelView>();
    GameObject* gmGo = GameObject::Create("GameManager");
    gmGo->SetActive(false);
    gmGo->AddComponent<GameManager>()->levels = {view};
    gmGo->SetActive(true);
    EXPECT_NE(GameManager::Level(), nullptr);
    GameManager::Level()->gameObject()->SetActive(true);  // a copy of the inactive template
    EXPECT_NE(FromContent("prefabs/combat/TestArena"), nullptr);
    EXPECT_NE(FromContent("prefabs/combat/CameraRig"), nullptr);
    EXPECT_NE(FromContent("prefabs/combat/Joystick"), nullptr);
    GameObject* control = FromContent("prefabs/combat/PlayerControl");
    cm = control->GetComponent<CharacterManager>();
    GameObject* m = GameObject::Create("PowerupsManager");
    powerups = m->AddComponent<PowerupsManager>();
    powerups->powerBarPrefab = Resources::LoadTemplate("prefabs/powerups/PowerBar")->GetComponent<PowerUpBarController>();
    currency = GameObject::CreateWith<RectTransform>("Counter")->AddComponent<CurrencyManager>();
    w.Steps(2);
    cm->SendCharacter(false);
    GameObject::FindObjectOfType<ZelvoJoystick>()->InitJoystick();
    monster = cm->currentGroundDefender.get();
    w.Seconds(0.5f);
  }

  // A finger on the joystick steering the monster towards `to` until `done` or `seconds` pass, then lifted.
  bool WalkTo(const std::function<Vector3()>& to, const std::function<bool()>& done, float seconds) {
    w.input.Down(kAnchor);
    w.Steps(1);
    bool reached = false;
    for (int i = 0; i < static_cast<int>(seconds / CombatWorld::kDt) && !(reached = done()); ++i) {
      Vector3 d = to() - monster->transform()->position();
      Vector2 dir(d.x, d.z);
      if (dir.magnitude() > 1e-3f) dir = dir.normalized();
      w.input.Move(kAnchor + dir * kRadiusPx);
      w.Steps(1);
    }
    w.input.Up(kAnchor);
    w.Steps(2);
    return reached;
  }
};

TEST(PickupsScenario, TheMonsterWalksIntoEachPowerupKindWhoseEffectHoldsForItsDurationAndEnds) {
  for (const KindCase& k : kTimedKinds) {
    SCOPED_TRACE(k.prefab);
    Arena a;
    const Vector3 scaleBefore = a.monster->transform()->localScale();
    GameObject* go = FromContent(std::string("prefabs/powerups/") + k.prefab);
    go->transform()->setPosition(a.monster->transform()->position() + Vector3(3, 0, 0));
    Powerup* p = go->GetComponent<Powerup>();
    ASSERT_TRUE(a.WalkTo([&] { return go->transform()->position(); }, [&] { return p->character; }, 3.f))
        << "walked into it";
    EXPECT_TRUE(k.active(a.monster, a.cm));
    ASSERT_EQ(a.powerups->activePowerBars.size(), 1u) << "its bar above the monster";
    Ref<PowerUpBarController> bar = a.powerups->activePowerBars[0];
    EXPECT_GT(bar->transform()->position().y, a.monster->transform()->position().y);

    a.w.Seconds(p->duration - 1.f);
    EXPECT_TRUE(k.active(a.monster, a.cm)) << "holds for its duration";
    ASSERT_TRUE(bar);
    a.w.Seconds(2.f);
    EXPECT_TRUE(k.back(a.monster, a.cm)) << "ends";
    EXPECT_FALSE(bar) << "bar gone";
    EXPECT_NEAR((a.monster->transform()->localScale() - scaleBefore).magnitude(), 0.f, 1e-3f);
  }
}

// Health is instant: walking into it heals by its increment at once, without a bar or an entry, and a second one
// walked into at full health leaves the monster at its maximum.
TEST(PickupsScenario, TheMonsterWalksIntoHealthWhichHealsAtOnceAndNeverAboveTheMaximum) {
  Arena a;
  ASSERT_GT(a.monster->maxHealth, 15.f);
  a.monster->GetDamage(15.f, nullptr);
  const float hurt = a.monster->health;
  ASSERT_LT(hurt, a.monster->maxHealth);
  const Vector3 m = a.monster->transform()->position();
  GameObject* first = FromContent("prefabs/powerups/PowerupHealth");
  GameObject* second = FromContent("prefabs/powerups/PowerupHealth");
  first->transform()->setPosition(m + Vector3(3, 0, 0));
  second->transform()->setPosition(m + Vector3(-3, 0, 0));
  auto* heal = first->GetComponent<Powerup>();
  auto* again = second->GetComponent<Powerup>();
  ASSERT_FALSE(heal->timed());

  ASSERT_TRUE(a.WalkTo([&] { return first->transform()->position(); }, [&] { return heal->character; }, 3.f))
      << "walked into it";
  const float increment = first->GetComponent<PowerupHealth>()->healthIncrement;
  EXPECT_NEAR(a.monster->health, std::min(hurt + increment, a.monster->maxHealth), 1e-3f) << "healed at once";
  EXPECT_TRUE(a.powerups->activePowerBars.empty()) << "an instant power-up has no bar";
  EXPECT_TRUE(a.powerups->activePowersList.empty());
  EXPECT_FALSE(first->activeSelf()) << "the pick-up is gone";

  a.monster->health = a.monster->maxHealth;
  ASSERT_TRUE(a.WalkTo([&] { return second->transform()->position(); }, [&] { return again->character; }, 4.f));
  EXPECT_FLOAT_EQ(a.monster->health, a.monster->maxHealth) << "never above the maximum";
  a.w.Seconds(2.f);
  EXPECT_FLOAT_EQ(a.monster->health, a.monster->maxHealth);
}

TEST(PickupsScenario, ACrateBurstsIntoItsCoinsAndPickingThemAddsExactlyTheirValue) {
  Arena a;
  GameObject* crateGo = Instantiate(Resources::LoadTemplate("prefabs/rewards/Crate"), GameManager::Level()->transform());
  const Vector3 m = a.monster->transform()->position();
  crateGo->transform()->setPosition({m.x - 2.6f, 0.f, m.z - 1.2f});  // on the floor, beside the monster
  crateGo->SetActive(true);
  auto* crate = crateGo->GetComponent<CrateController>();
  crate->minRandomCoins = 4;
  crate->maxRandomCoins = 5;  // exactly four
  // The level collected its targets when it started; this one joins them as if it had been laid there.
  GameManager::Level()->playerTargets.emplace_back(crate);
  Ref<GameObject> crateRef(crateGo);
  int hits = 0;
  auto token = crate->OnPlayerTargetHit.Subscribe([&] { ++hits; });
  a.w.Steps(2);
  ASSERT_EQ(GameManager::Level()->playerTargets.size(), 1u) << "the level's target";
  const int before = a.currency->currentCoins();

  // No enemy near: the monster aims at the crate and throws until it bursts.
  for (int i = 0; i < 60 * 15 && crateRef; ++i) a.w.Steps(1);
  ASSERT_FALSE(crateRef) << "burst after " << hits << " hits";
  EXPECT_EQ(hits, 3) << "one counted hit per thrown piece, three to break it";
  EXPECT_TRUE(GameManager::Level()->playerTargets.empty());
  a.w.Seconds(0.6f);  // the coins land
  std::vector<Ref<ZelvoCoin>> coins;
  for (ZelvoCoin* c : GameObject::FindObjectsOfType<ZelvoCoin>()) coins.emplace_back(c);
  ASSERT_EQ(coins.size(), 4u);

  for (auto& coin : coins) {
    if (!coin || coin->alreadyPicked) continue;
    Vector3 at = coin->transform()->position();
    EXPECT_TRUE(a.WalkTo([at] { return at; }, [&] { return !coin || coin->alreadyPicked; }, 4.f));
  }
  a.w.Seconds(4.f);  // they fly to the counter
  EXPECT_EQ(a.currency->currentCoins(), before + 4);
  EXPECT_EQ(Prefs::GetInt(PrefKeys::Coins, 0), before + 4);
  a.w.Seconds(2.f);
  EXPECT_EQ(a.currency->currentCoins(), before + 4) << "each counted once";
}

}  // namespace
}  // namespace combat_test
