// Power-ups from the content's templates: each kind's effect holds for its duration and is undone with its bar;
// two timed ones run together or queue; the level's end stops all of them; the magnet pulls only coins no other
// rule has counted; health never rises above the maximum; the bars stack under the health bar, or ride
// above one fitted to the drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <vector>

#include "engine/platform/Haptics.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/combat/HealthBarFit.h"
#include "game/flow/LevelLoopLinks.h"
#include "game/flow/LevelView.h"
#include "game/powerups/PowerupMagnet.h"
#include "game/powerups/PowerupUIView.h"
#include "game/rewards/CurrencyManager.h"
#include "game/rewards/ZelvoCoin.h"
#include "game/studio/PrefKeys.h"
#include "game/ui/UIManager.h"
#include "tests/game/powerups/PowerupKinds.h"
#include "tests/game/powerups/PowerupsWorld.h"

namespace powerups_test {
namespace {

TEST(Powerups, EveryTimedKindHoldsForItsDurationThenEndsWithItsBar) {
  for (const KindCase& k : kTimedKinds) {
    SCOPED_TRACE(k.prefab);
    PowerupsWorld w;
    const int wornBefore = static_cast<int>(w.monster->transform()->childCount());
    const Vector3 scaleBefore = w.monster->transform()->localScale();
    Powerup* p = w.Place(k.prefab, {3, 0, 0});
    ASSERT_NE(p, nullptr);
    ASSERT_GT(p->duration, 1.f);
    Haptics::ClearRecorded();
    w.Touch(p);
    EXPECT_FALSE(p->pickObject->activeSelf()) << "the pick-up is hidden once taken";
    ASSERT_FALSE(Haptics::recorded().empty());
    EXPECT_EQ(Haptics::recorded().back(), HapticKind::Medium);
    EXPECT_TRUE(k.active(w.monster, w.control));
    ASSERT_EQ(w.manager->activePowerBars.size(), 1u);
    Ref<PowerUpBarController> bar = w.manager->activePowerBars[0];
    EXPECT_TRUE(bar->transform()->IsChildOf(w.monster->transform()));
    EXPECT_TRUE(p->instatiatedParticles) << "particles worn while active";

    w.Seconds(p->duration * 0.5f);
    EXPECT_TRUE(k.active(w.monster, w.control)) << "still on half-way";
    EXPECT_LT(bar->barPivot->localScale().x, 0.75f) << "the bar counts down";
    EXPECT_GT(bar->barPivot->localScale().x, 0.25f);

    w.Seconds(p->duration * 0.5f + 0.9f);  // a giant shrinks back over 0.75 s
    EXPECT_TRUE(k.back(w.monster, w.control));
    EXPECT_NEAR((w.monster->transform()->localScale() - scaleBefore).magnitude(), 0.f, 1e-3f);
    EXPECT_FALSE(bar) << "bar gone";
    EXPECT_TRUE(w.manager->activePowersList.empty());
    EXPECT_EQ(static_cast<int>(w.monster->transform()->childCount()), wornBefore) << "worn particles gone";
  }
}

TEST(Powerups, TwoOfAKindAddUpWithoutQueuingAndRunOneAfterTheOtherWithIt) {
  {
    PowerupsWorld w(false);
    Powerup* a = w.Place("PowerupSpeed", {3, 0, 0});
    Powerup* b = w.Place("PowerupSpeed", {-3, 0, 0});
    w.Touch(a);
    w.Seconds(2.f);
    w.Touch(b);
    EXPECT_FALSE(b->isInQueue);
    EXPECT_FLOAT_EQ(w.control->speedMultiplier, 5.f);
    EXPECT_EQ(w.manager->activePowerBars.size(), 2u);
    w.Seconds(6.3f);  // the first has ended, the second runs on
    EXPECT_FLOAT_EQ(w.control->speedMultiplier, 3.f);
    EXPECT_EQ(w.manager->activePowersList.size(), 1u);
    EXPECT_EQ(w.manager->activePowersList[0].powerup.get(), b) << "each ends its own entry";
    w.Seconds(2.f);
    EXPECT_FLOAT_EQ(w.control->speedMultiplier, 1.f);
  }
  {
    PowerupsWorld w(true);
    Powerup* a = w.Place("PowerupSpeed", {3, 0, 0});
    Powerup* b = w.Place("PowerupShield", {-3, 0, 0});
    w.Touch(a);
    w.Touch(b);
    EXPECT_TRUE(b->isInQueue);
    EXPECT_FALSE(w.monster->isInvulnerable) << "the queued one waits";
    ASSERT_EQ(w.manager->activePowerBars.size(), 2u);
    Ref<PowerUpBarController> queuedBar = w.manager->activePowerBars[1];
    w.Seconds(4.f);
    EXPECT_NEAR(queuedBar->barPivot->localScale().x, 1.f, 1e-3f) << "full until its turn";
    EXPECT_FLOAT_EQ(b->currentTime, 0.f);
    w.Seconds(4.3f);  // the speed ends; the shield starts
    EXPECT_FLOAT_EQ(w.control->speedMultiplier, 1.f);
    EXPECT_TRUE(w.monster->isInvulnerable);
    EXPECT_FALSE(b->isInQueue);
    w.Seconds(2.f);
    EXPECT_LT(queuedBar->barPivot->localScale().x, 0.9f) << "now it counts down";
    w.Seconds(6.5f);
    EXPECT_FALSE(w.monster->isInvulnerable);
    EXPECT_TRUE(w.manager->activePowersList.empty());
  }
}

// At the level's end every power-up stops, the queued one too, and nothing starts again: every stat is back.
TEST(Powerups, TheLevelsEndStopsEveryPowerupWithAndWithoutQueuing) {
  for (bool queuing : {false, true}) {
    SCOPED_TRACE(queuing ? "queuing" : "no queuing");
    PowerupsWorld w(queuing);
    Powerup* speed1 = w.Place("PowerupSpeed", {3, 0, 0});
    Powerup* speed2 = w.Place("PowerupSpeed", {4, 0, 0});
    Powerup* shot = w.Place("PowerupTripleShot", {-3, 0, 0});
    for (Powerup* p : {speed1, speed2, shot}) w.Touch(p);
    w.Seconds(1.f);
    LevelLoopLinks::get().removeAllPowerups.Invoke();
    w.Steps(2);
    EXPECT_FLOAT_EQ(w.control->speedMultiplier, 1.f);
    EXPECT_EQ(w.monster->multishootNShots, 0);
    EXPECT_TRUE(w.manager->activePowersList.empty());
    EXPECT_TRUE(w.manager->activePowerBars.empty());
    w.Seconds(10.f);
    EXPECT_FLOAT_EQ(w.control->speedMultiplier, 1.f) << "no queued power-up starts after the end";

    // A pick-up touched after the end stays in the level, untaken.
    Powerup* late = w.Place("PowerupShield", {6, 0, 0});
    w.Touch(late);
    EXPECT_FALSE(late->character);
    EXPECT_TRUE(late->pickObject->activeSelf());
    EXPECT_FALSE(w.monster->isInvulnerable);
  }
}

// A giant wades the river; when the power-up ended on the far bank the bank came back between the monster and
// the rest of the level (in level 28 a plant and the health pick-up were left on the first bank, out of reach,
// and the fight could never end). A bank the monster crossed while narrow stays narrow; one it did not cross
// comes back.
TEST(Powerups, ABankTheGiantCrossedStaysNarrow) {
  struct Case {
    const char* what;
    std::vector<float> walk;  // the monster's z, a second at each, while the water is narrow
    float widthAfterwards;
  };
  for (const Case& c : {Case{"stays on its side", {1.f, 2.f}, 20.f},
                        Case{"wades in and back", {1.f, 4.1f, 1.f}, 20.f},
                        Case{"crosses, ends there", {1.f, 4.f, 7.f}, 0.3f},
                        Case{"crosses and comes back", {1.f, 7.f, 1.f}, 0.3f}}) {
    SCOPED_TRACE(c.what);
    PowerupsWorld w;
    GameObject* levelRoot = GameObject::Create("Level");
    GameObject* bank = GameObject::Create("Bank", levelRoot->transform());
    LevelView* level = levelRoot->AddComponent<LevelView>();
    bank->setTag(level->waterColliderTag);
    bank->setLayer(LayerMask::NameToLayer("Water"));
    bank->AddComponent<BoxCollider>();
    bank->transform()->setPosition({0, 1, 4});
    bank->transform()->setLocalScale({20, 2, 0.4f});
    w.Steps(1);
    ASSERT_EQ(level->waterColliders.size(), 1u);
    w.monster->transform()->setPosition({5, 0, c.walk.front()});  // clear of the narrow middle
    level->ShrinkWaterColliders();
    for (float z : c.walk) {
      w.monster->transform()->setPosition({5, 0, z});
      w.Seconds(1.f);
    }
    EXPECT_NEAR(bank->transform()->localScale().x, 0.3f, 1e-3f);
    level->ExpandWaterColliders();
    w.Seconds(0.5f);
    EXPECT_NEAR(bank->transform()->localScale().x, c.widthAfterwards, 1e-3f);
    level->ShrinkWaterColliders();  // a second giant, and its end: a crossed bank is still narrow
    w.Seconds(0.5f);
    level->ExpandWaterColliders();
    w.Seconds(0.5f);
    EXPECT_NEAR(bank->transform()->localScale().x, c.widthAfterwards, 1e-3f);
  }
}

TEST(Powerups, HealthIsInstantAndNeverAboveTheMaximum) {
  struct Case {
    float before, after;
  };
  for (Case c : {Case{20.f, 20.f}, Case{15.f, 20.f}, Case{5.f, 15.f}}) {
    SCOPED_TRACE(c.before);
    PowerupsWorld w;
    w.monster->health = c.before;
    Powerup* p = w.Place("PowerupHealth", {3, 0, 0});
    w.Touch(p);
    EXPECT_FLOAT_EQ(w.monster->health, c.after);
    EXPECT_TRUE(w.manager->activePowerBars.empty()) << "no bar for an instant power-up";
    EXPECT_FALSE(p->gameObject()->activeSelf());
  }
}

TEST(Powerups, TheMagnetPullsOnlyCoinsNoOtherRuleCountedAndEachCoinCountsOnce) {
  PowerupsWorld w;
  w.MainCamera();
  Prefs::SetInt(PrefKeys::InitialCurrencyAdded, 1);
  auto* currency = GameObject::CreateWith<RectTransform>("Counter")->AddComponent<CurrencyManager>();
  auto coinAt = [&](Vector3 at) {
    GameObject* go = Instantiate(Resources::LoadTemplate("prefabs/fx/ZelvoCoin"));
    go->transform()->setPosition(at);
    go->SetActive(true);
    return go->GetComponent<ZelvoCoin>();
  };
  ZelvoCoin* far = coinAt({2.5f, 0, 2.5f});
  ZelvoCoin* counted = coinAt({0.1f, 0, 0});  // under the monster: its body picks it at once
  const int before = currency->currentCoins();
  auto* magnet = w.Place<PowerupMagnet>("PowerupMagnet", {0, 0, -3});
  ASSERT_NE(magnet, nullptr);
  w.Steps(20);
  ASSERT_TRUE(counted->alreadyPicked);
  w.Touch(magnet);
  // The sphere reaches both coins; the one already flying to the counter is not pulled.
  magnet->OnCoinEnter(counted->GetComponent<BoxCollider>());
  magnet->OnCoinEnter(far->GetComponent<BoxCollider>());
  magnet->OnCoinEnter(far->GetComponent<BoxCollider>());
  EXPECT_EQ(magnet->pulledCount(), 1u);
  EXPECT_FALSE(far->alreadyPicked) << "the magnet's sphere does not pick a coin up";
  w.Seconds(4.f);
  EXPECT_TRUE(far->alreadyPicked) << "pulled into the monster, whose body picked it";
  w.Seconds(4.f);
  EXPECT_FALSE(counted->gameObject()->activeSelf());
  EXPECT_FALSE(far->gameObject()->activeSelf());
  EXPECT_EQ(currency->currentCoins(), before + 2) << "two coins, each counted once";

  // The magnet ends while a speed power-up runs: the speed boost is kept.
  w.Touch(w.Place("PowerupSpeed", {0, 0, 5}));
  magnet->StopEffects();
  EXPECT_FLOAT_EQ(w.control->speedMultiplier, 3.f);
}

TEST(Powerups, BarsStackUnderTheHealthBarAndCloseUpWhenOneEnds) {
  PowerupsWorld w;
  const float s = w.manager->barsSpacing;
  Powerup* shield = w.Place("PowerupShield", {3, 0, 0});
  Powerup* speed = w.Place("PowerupSpeed", {4, 0, 0});
  Powerup* shot = w.Place("PowerupTripleShot", {5, 0, 0});
  for (Powerup* p : {shield, speed, shot}) w.Touch(p);
  w.Steps(15);
  ASSERT_EQ(w.manager->activePowerBars.size(), 3u);
  for (int k = 0; k < 3; ++k)
    EXPECT_NEAR(w.manager->activePowerBars[k]->transform()->localPosition().y, 0.75f + s * k, 1e-3f) << k;
  EXPECT_NEAR(w.healthBar->localOffset.y, 0.75f + 3 * s, 1e-3f);
  shield->StopEffects();
  w.Steps(15);
  ASSERT_EQ(w.manager->activePowerBars.size(), 2u);
  EXPECT_NEAR(w.manager->activePowerBars[1]->transform()->localPosition().y, 0.75f + s, 1e-3f);
  EXPECT_NEAR(w.healthBar->localOffset.y, 0.75f + 2 * s, 1e-3f);
}

// A health bar fitted to the drawing follows the drawing's top, which the placeholder knows nothing of: the bars
// ride on that bar, above it, and leave its placement alone.
TEST(Powerups, BarsRideAboveAFittedHealthBar) {
  PowerupsWorld w;
  w.healthBar->gameObject()->AddComponent<HealthBarFit>();
  const float s = w.manager->barsSpacing;
  for (const char* kind : {"PowerupShield", "PowerupSpeed"}) w.Touch(w.Place(kind, {3, 0, 0}));
  w.Steps(15);
  ASSERT_EQ(w.manager->activePowerBars.size(), 2u);
  for (int k = 0; k < 2; ++k) {
    Transform* bar = w.manager->activePowerBars[k]->transform();
    EXPECT_EQ(bar->parent(), w.healthBar->transform()) << k;
    EXPECT_NEAR(bar->localPosition().y, s * (k + 1), 1e-3f) << k;
  }
  // Health bar frame 0.11 high, power bar frame 0.075: one step clears both halves.
  EXPECT_GT(s, (0.11f + 0.075f) / 2.f);
  EXPECT_NEAR(w.healthBar->localOffset.y, 0.75f, 1e-3f) << "the fit places the health bar, not the stack";
}

TEST(Powerups, IconNamesByType) {
  const std::pair<PowerupType, const char*> cases[] = {
      {PowerupType::VELOCITY, "PowerIcon_Velocity"},         {PowerupType::FORCE, "PowerIcon_Force"},
      {PowerupType::TRIPLE_SHOT, "PowerIcon_Triple_Shot"},    {PowerupType::SHIELD, "PowerIcon_Shield"},
      {PowerupType::SIZE, "PowerIcon_Size"},                  {PowerupType::MAGNET, "PowerIcon_Magnet"},
      {PowerupType::HEALTH, "PowerIcon_Health"},              {PowerupType::MOVE_AND_SHOOT, "PowerIcon_MoveAndShoot"},
      {PowerupType::PIERCING_PROJECTILE, "PowerIcon_Default"}, {PowerupType::INVISIBILITY, "PowerIcon_Default"},
      {static_cast<PowerupType>(42), "PowerIcon_Default"}};
  for (auto& [type, name] : cases) EXPECT_EQ(PowerupsManager::TypeToImageName(type), name);

  PowerupsWorld w;
  w.manager->powerupIcons = {{"PowerIcon_Default", "Star", Color::white()}, {"PowerIcon_Shield", "Shield", Color::white()}};
  ASSERT_NE(w.manager->FindIcon(PowerupType::SHIELD), nullptr);
  EXPECT_EQ(w.manager->FindIcon(PowerupType::SHIELD)->sprite, "Shield");
  EXPECT_EQ(w.manager->FindIcon(PowerupType::MAGNET)->sprite, "Star") << "a missing icon falls back to the default";
}

// A HUD with the content's entry template under its power-ups panel, awake before the first power-up.
static bool AddPowerupHud(PowerupsWorld& w) {
  GameObject* hudGo = GameObject::CreateWith<RectTransform>("Hud");
  hudGo->SetActive(false);
  auto* hud = hudGo->AddComponent<UIManager>();
  hud->powerUpsPanel = GameObject::CreateWith<RectTransform>("PowerUpsPanel", hudGo->transform());
  hud->powerUpViewPrefab = Resources::LoadTemplate("prefabs/ui/PowerupView");
  if (!hud->powerUpViewPrefab) return false;
  hudGo->SetActive(true);
  w.Steps(1);
  return true;
}

// The HUD with the content's entry template: a running power-up shows its icon and seconds left, entries do
// not overlap, a queued one shows no seconds, and each entry goes with its power-up.
TEST(Powerups, HudEntriesShowSecondsLeftSayQueuedAndGoWhenThePowerupEnds) {
  for (bool queuing : {false, true}) {
    SCOPED_TRACE(queuing ? "queuing" : "together");
    PowerupsWorld w(queuing);
    w.manager->powerupIcons = {{"PowerIcon_Velocity", "Lightning", Color::white()}};
    ASSERT_TRUE(AddPowerupHud(w));

    Powerup* first = w.Place("PowerupSpeed", {3, 0, 0});
    Powerup* second = w.Place("PowerupShield", {-3, 0, 0});
    ASSERT_TRUE(first && second);
    w.Touch(first);
    w.Touch(second);
    w.Seconds(1.5f);
    ASSERT_EQ(w.manager->activePowersList.size(), 2u);
    Ref<PowerupUIView> a = w.manager->activePowersList[0].uiView;
    Ref<PowerupUIView> b = w.manager->activePowersList[1].uiView;
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(a->gameObject()->activeInHierarchy()) << "the player sees the entry";
    EXPECT_EQ(a->powerIconImage->sprite, "Lightning");
    EXPECT_NE(a->transform()->position(), b->transform()->position()) << "entries do not overlap";
    {
      // The icon and the seconds are drawn inside their entry's box: their pivots, as the renderer reads them.
      const Vector3 iconAt = a->powerIconImage->transform()->position();
      const Vector3 timeAt = a->powerTimeText->transform()->position();
      const Rect box = static_cast<RectTransform*>(a->transform())->worldRect();
      for (const Vector3& at : {iconAt, timeAt})
        EXPECT_TRUE(at.x > box.xMin() && at.x < box.xMax() && at.y > box.yMin() && at.y < box.yMax())
            << at.x << "," << at.y << " outside the entry at " << box.x << "," << box.y << " " << box.width << "x"
            << box.height;
    }
    if (queuing) {
      EXPECT_TRUE(b->isQueuing);
      EXPECT_TRUE(b->powerTimeText->text.empty()) << "a queued entry shows no seconds";
    }
    w.Seconds(first->duration);
    EXPECT_FALSE(a) << "the entry goes with its power-up";
    if (queuing) {
      ASSERT_TRUE(b);
      // Its turn came when the first ended, some 1.5 s ago.
      EXPECT_EQ(b->powerTimeText->text, std::to_string(static_cast<int>(std::ceil(second->duration - 1.5f))) + "s")
          << "the next entry counts down once it runs";
    }
  }
}

// Frame by frame, as a player reads it: the entry starts at the duration, counts down a second at a time, shows
// "1s" in the last second and goes with the power-up; it never shows "0s" (it did for the last second, and for a
// frame after the time ran out).
TEST(Powerups, TheHudCountdownEndsAtOneSecondAndNeverShowsZero) {
  for (bool queuing : {false, true}) {
    SCOPED_TRACE(queuing ? "queuing" : "together");
    PowerupsWorld w(queuing);
    ASSERT_TRUE(AddPowerupHud(w));

    Powerup* p = w.Place("PowerupSpeed", {3, 0, 0});
    ASSERT_TRUE(p);
    w.Touch(p);
    ASSERT_EQ(w.manager->activePowersList.size(), 1u);
    Ref<PowerupUIView> view = w.manager->activePowersList[0].uiView;
    ASSERT_TRUE(view);
    const std::string first = view->powerTimeText->text;
    std::vector<std::string> shown;
    int frames = 0;
    for (; view && frames < 50 * 60; ++frames) {
      if (shown.empty() || shown.back() != view->powerTimeText->text) shown.push_back(view->powerTimeText->text);
      w.Steps(1);
    }
    ASSERT_FALSE(view) << "the entry goes with the power-up";
    EXPECT_EQ(first, std::to_string(static_cast<int>(std::ceil(p->duration))) + "s");
    EXPECT_EQ(shown.back(), "1s");
    EXPECT_EQ(std::set<std::string>(shown.begin(), shown.end()).count("0s"), 0u);
    EXPECT_EQ(shown.size(), static_cast<size_t>(std::ceil(p->duration))) << "one text a second, none skipped";
    EXPECT_NEAR(frames * PowerupsWorld::kDt, p->duration, 0.05f) << "the entry lasts as long as the power-up";
  }
}

}  // namespace
}  // namespace powerups_test
