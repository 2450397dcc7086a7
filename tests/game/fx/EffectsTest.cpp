// The effects catalogue: the coin haptic throttle, coin bursts that pay exactly, one-shot effects, and the
// kill combos.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Prefs.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/fx/FeedbackManager.h"
#include "game/fx/FxManager.h"
#include "game/rewards/CurrencyManager.h"
#include "game/common/ICoinsButton.h"
#include "game/studio/PrefKeys.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using engine::GameObject;
using engine::Prefs;

// The fixed seed keeps random choices the same from run to run.
struct World : HeadlessWorld {
  World() : HeadlessWorld(Options{.seed = 3}) {
  }
  void Seconds(float s, float dt = 0.02f) { RunSeconds(s, dt); }
};

// Counts since the last ClearRecorded; each comparison adds 0 or 1.
int LightHaptics() {
  int n = 0;
  for (auto k : engine::Haptics::recorded()) n += k == engine::HapticKind::Light;
  return n;
}

// The two gaps lie on either side of the throttle: after 0.05 s the second call is dropped, after
// 0.08 s it is let through.
TEST(FxManager, CoinHapticsAtMostOncePerVibrationRate) {
  for (auto [gap, expected] : {std::pair{0.05f, 1}, std::pair{0.08f, 2}}) {
    SCOPED_TRACE(gap);
    World w;
    auto* fx = GameObject::Create("Fx")->AddComponent<FxManager>();
    w.rt->Run(1, 0.01f);
    // The record is static and outlives a World, so it is emptied before the calls that are
    // counted.
    engine::Haptics::ClearRecorded();
    fx->CoinVibration();
    // A single frame as long as the gap, so the clock moves by exactly that much between the
    // calls.
    w.rt->Run(1, gap);
    fx->CoinVibration();
    EXPECT_EQ(LightHaptics(), expected);
  }
}

// The least a claim needs from a button. It offers its own transform as the coin position, so the
// flying coins become its children and childCount can count them.
class Source : public engine::Behaviour, public ICoinsButton {
 public:
  engine::Transform* GetCoinPosition() override { return transform(); }
  int GetCurrency() override { return 0; }
  void DisableButton() override {}
};

struct BurstWorld : World {
  FxManager* fx = nullptr;
  CurrencyManager* currency = nullptr;
  Source* source = nullptr;
  BurstWorld() {
    // Marks the starting currency as already given, before CurrencyManager exists, so the counter
    // begins at 0 and later totals come from the burst alone.
    Prefs::SetInt(PrefKeys::InitialCurrencyAdded, 1);
    GameObject* canvas = GameObject::CreateWith<engine::RectTransform>("Canvas");
    GameObject* counter = GameObject::CreateWith<engine::RectTransform>("Counter", canvas->transform());
    counter->transform()->setPosition({500, 900, 0});
    currency = counter->AddComponent<CurrencyManager>();
    currency->currencyImage = counter->AddComponent<engine::Image>();
    GameObject* coin = GameObject::CreateWith<engine::RectTransform>("Coin", canvas->transform());
    coin->AddComponent<engine::Image>();
    // The template stays hidden; the burst shows copies of it.
    coin->SetActive(false);
    fx = GameObject::Create("Fx")->AddComponent<FxManager>();
    fx->coinPrefab = coin;
    GameObject* button = GameObject::CreateWith<engine::RectTransform>("Button", canvas->transform());
    button->transform()->setPosition({270, 300, 0});
    source = button->AddComponent<Source>();
  }
};

// Ten coins share the currency by whole division and the remainder is paid when they set off. 95
// gives 9 per coin and 5 at once; 40 gives 4 per coin and no rest; 7 gives 0 per coin, so all 7
// come at once.
TEST(FxManager, CoinBurstPaysExactlyTheCurrencyWithTheRestAtOnce) {
  struct Case {
    int currency, atOnce;
  };
  for (Case c : {Case{7, 7}, Case{95, 5}, Case{40, 0}}) {
    SCOPED_TRACE(c.currency);
    BurstWorld w;
    bool ended = false;
    w.fx->ClaimCoins(w.source, [&] { ended = true; }, c.currency, 30.f, 1.f);
    // Just short of 0.5 s: all ten coins are out, but nothing has been paid.
    w.Seconds(0.46f);
    EXPECT_EQ(w.currency->currentCoins(), 0);
    EXPECT_EQ(w.source->transform()->childCount(), 10);
    w.Seconds(0.1f);  // 10 x 0.05 s: the coins set off, the rest is paid
    EXPECT_EQ(w.currency->currentCoins(), c.atOnce);
    // Now at 1.18 s. The coins left at about 0.5 s and the longest flight takes 0.6 s, so the last
    // one has landed.
    w.Seconds(0.62f);  // flights of 0.3 to 0.6 s
    EXPECT_EQ(w.currency->currentCoins(), c.currency);
    EXPECT_EQ(Prefs::GetInt(PrefKeys::Coins, 0), c.currency);
    EXPECT_FALSE(ended);
    w.Seconds(1.f);  // 0.5 + 1.6 s after the claim
    EXPECT_TRUE(ended);
    EXPECT_EQ(w.source->transform()->childCount(), 0);
  }
}

TEST(FxManager, ClaimWithRadiusZeroKeepsTheStoredRadius) {
  BurstWorld w;
  // No step runs in this test: the fields must change inside the call itself. A null end callback
  // is accepted.
  w.fx->ClaimCoins(w.source, nullptr, 10, 25.f, 2.f);
  EXPECT_EQ(w.fx->spawningRadius, 25.f);
  // Only the radius treats 0 as "keep"; the scale is replaced, from 2 to 1.5.
  w.fx->ClaimCoins(w.source, nullptr, 10, 0.f, 1.5f);
  EXPECT_EQ(w.fx->spawningRadius, 25.f);
  EXPECT_EQ(w.fx->scaleMutliplier, 1.5f);
}

TEST(FxManager, OneShotEffectsAreCopiedAndRemovedWhenPlayedOut) {
  World w;
  auto* fx = GameObject::Create("Fx")->AddComponent<FxManager>();
  GameObject* templ = GameObject::Create("Puff");
  templ->SetActive(false);
  auto* ps = templ->AddComponent<engine::ParticleSystem>();
  // A looping system would never play out, so the copy would have no end to be removed at.
  ps->looping = false;
  ps->duration = 0.3f;
  ps->startLifetime = 0.2f;
  fx->explosion = ps;
  GameObject* copy = fx->MakeExplosion({1, 2, 3});
  ASSERT_NE(copy, nullptr);
  // The Ref turns empty when the object is destroyed, while the raw pointer could not be tested
  // after that.
  engine::Ref<GameObject> held(copy);
  EXPECT_TRUE(copy->activeInHierarchy());
  EXPECT_EQ(copy->transform()->position(), engine::Vector3(1, 2, 3));
  // Lifetime is duration plus start lifetime, 0.3 + 0.2, so a particle born at the very end still
  // finishes.
  EXPECT_FLOAT_EQ(FxManager::LifetimeOf(copy), 0.5f);
  w.Seconds(0.7f);
  EXPECT_FALSE(held);
  EXPECT_EQ(fx->MakeCoinsBlast({0, 0, 0}), nullptr);  // no template: nothing
  fx->MakeConfettiShower();                           // no shower: nothing
}

TEST(FeedbackManager, MilestoneColoursGoByInterval) {
  struct Case {
    int combo, index;
  };
  // The index is combo divided by interval, capped at the last colour: 5 / 3 gives 1, and 40 / 3
  // gives 13, capped to 2.
  for (Case c : {Case{1, 0}, Case{2, 0}, Case{3, 1}, Case{5, 1}, Case{6, 2}, Case{40, 2}})
    EXPECT_EQ(FeedbackManager::MilestoneColorIndex(c.combo, 3, 3), c.index) << c.combo;
  // An interval of 0 gives the first colour instead of dividing by it.
  EXPECT_EQ(FeedbackManager::MilestoneColorIndex(7, 0, 3), 0);
}

// A GameManager in the Playing state is part of the setup because the chain's clock runs only
// during play.
struct ComboWorld : World {
  GameManager* gm = nullptr;
  FeedbackManager* feedback = nullptr;
  explicit ComboWorld(float x = 0.8f) {
    gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
    gm->currentState = GameState::Playing;
    GameObject* canvas = GameObject::CreateWith<engine::RectTransform>("Canvas");
    GameObject* message = GameObject::CreateWith<engine::RectTransform>("Message", canvas->transform());
    message->AddComponent<engine::Text>();
    message->SetActive(false);
    GameObject* holder = GameObject::CreateWith<engine::RectTransform>("Combos", canvas->transform());
    feedback = holder->AddComponent<FeedbackManager>();
    feedback->comboMessagePrefab = message->GetComponent<engine::Text>();
    // With a single position, each message lands at the x under test.
    feedback->comboPositions = {{x, 0.6f}};
    feedback->colorByMilestone = {engine::Color::white(), engine::Color::red(), engine::Color::blue()};
  }
};

TEST(FeedbackManager, KillsUnderASecondApartMakeAChainAndASecondDoesNot) {
  for (auto [gap, chained] : {std::pair{0.99f, true}, std::pair{1.f, false}}) {
    SCOPED_TRACE(gap);
    ComboWorld w;
    w.feedback->AddKillCount();  // opens a chain: no message
    EXPECT_FALSE(w.feedback->lastComboText);
    // Four steps of 0.25 add up to 1 s without rounding, so the second case hits the limit itself.
    w.rt->Run(4, gap / 4.f);
    w.feedback->AddKillCount();
    EXPECT_EQ(static_cast<bool>(w.feedback->lastComboText), chained);
    // The opening kill is not counted, so two kills make a combo of 1.
    EXPECT_EQ(w.feedback->currentCombo, chained ? 1 : 0);
    if (chained) {
      EXPECT_EQ(w.feedback->lastComboText->text, "Combo x1");
    }
  }
}

TEST(FeedbackManager, ChainGrowsRecoloursAndResets) {
  ComboWorld w;
  // Kills 0.5 s apart keep the chain alive: the first opens it and the next three bring it to 3,
  // where the second colour starts.
  for (int i = 0; i < 4; ++i) {
    w.feedback->AddKillCount();
    w.rt->Run(5, 0.1f);
  }
  ASSERT_TRUE(w.feedback->lastComboText);
  EXPECT_EQ(w.feedback->currentCombo, 3);
  EXPECT_EQ(w.feedback->lastComboText->text, "Combo x3");
  EXPECT_EQ(w.feedback->lastComboText->color, engine::Color::red());
  // With the 0.5 s already run after the fourth kill, the pause is 1.7 s, so the next kill opens a
  // new chain.
  w.rt->Run(12, 0.1f);
  w.feedback->AddKillCount();
  EXPECT_EQ(w.feedback->currentCombo, 0);
}

TEST(FeedbackManager, TimeOutsidePlayDoesNotCountTowardsThePause) {
  ComboWorld w;
  w.feedback->AddKillCount();
  w.gm->currentState = GameState::Results;
  // 3 s would break the chain if time in Results counted.
  w.rt->Run(30, 0.1f);
  w.gm->currentState = GameState::Playing;
  w.feedback->AddKillCount();
  EXPECT_EQ(w.feedback->currentCombo, 1);
}

TEST(FeedbackManager, MessagesTiltAwayFromTheScreenEdge) {
  for (auto [x, tilt] : {std::pair{0.8f, -15.f}, std::pair{0.3f, 15.f}}) {
    SCOPED_TRACE(x);
    ComboWorld w(x);
    w.feedback->AddKillCount();
    w.feedback->AddKillCount();
    ASSERT_TRUE(w.feedback->lastComboText);
    float z = w.feedback->lastComboText->transform()->localEulerAngles().z;
    // Euler angles are read in 0..360, so a tilt of -15 arrives as 345 and is brought back below
    // zero.
    if (z > 180.f) z -= 360.f;
    EXPECT_NEAR(z, tilt, 1e-3f);
  }
}

}  // namespace
