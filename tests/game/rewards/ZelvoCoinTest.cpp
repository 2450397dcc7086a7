// A level coin: picked up by the monster's body only, then flown to the screen corner where it adds one coin.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/combat/StickmanDefender.h"
#include "game/fx/FxManager.h"
#include "game/rewards/CurrencyManager.h"
#include "game/rewards/FalseShadow.h"
#include "game/rewards/ZelvoCoin.h"
#include "game/studio/PrefKeys.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Takes a coin from lying in a level to being counted, and checks a shadow that follows its
// object. World supplies what that path uses: a currency counter, an effects manager and a camera
// tagged as the main one. The tests call the trigger handler or start the flight routine by hand,
// so no physics contact has to happen. The initial-currency flag is written before the counter is
// created, so the balance starts at zero and one coin reads as 1.
struct World : HeadlessWorld {
  CurrencyManager* currency = nullptr;
  engine::Camera* cam = nullptr;
  World() : HeadlessWorld(Options{.seed = 0}) {
    engine::Prefs::SetInt(PrefKeys::InitialCurrencyAdded, 1);
    currency = GameObject::CreateWith<engine::RectTransform>("Counter")->AddComponent<CurrencyManager>();
    GameObject::Create("Fx")->AddComponent<FxManager>();
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->setTag("MainCamera");
    camGo->transform()->setPosition({0, 5, -8});
    cam = camGo->AddComponent<engine::Camera>();
  }
  ZelvoCoin* Coin(Vector3 at) {
    GameObject* go = GameObject::Create("Coin");
    go->transform()->setPosition(at);
    // The collider is there before the coin component is added, and a pickup later switches it
    // off.
    go->AddComponent<engine::BoxCollider>()->isTrigger = true;
    return go->AddComponent<ZelvoCoin>();
  }
};

TEST(ZelvoCoin, DropsToTheGroundWhenItAppears) {
  World w;
  ZelvoCoin* coin = w.Coin({1, 2, 3});
  // 20 frames of 0.02 s give the drop 0.4 s to bring the coin from height 2 to the ground.
  w.rt->Run(20, 0.02f);
  EXPECT_NEAR(coin->transform()->position().y, 0.f, 1e-4f);
}

TEST(ZelvoCoin, OnlyTheMonstersBodyPicksItUpAndTheFlightAddsOneCoin) {
  World w;
  ZelvoCoin* coin = w.Coin({0, 0, 0});
  engine::Ref<GameObject> coinGo(coin->gameObject());
  w.rt->Run(20, 0.02f);
  GameObject* stranger = GameObject::Create("Stone");
  auto* strangerCollider = stranger->AddComponent<engine::SphereCollider>();
  coin->OnTriggerEnter(strangerCollider);
  EXPECT_FALSE(coin->alreadyPicked);

  GameObject* monster = GameObject::Create("Monster");
  monster->AddComponent<StickmanDefender>();
  // The defender sits on the parent and the collider on the child, so the coin has to look up the
  // hierarchy to recognise the monster.
  GameObject* arm = GameObject::Create("Arm", monster->transform());
  auto* armCollider = arm->AddComponent<engine::SphereCollider>();
  // Emptied first so that the count below comes from the pickup alone.
  engine::Haptics::ClearRecorded();
  coin->OnTriggerEnter(armCollider);
  EXPECT_TRUE(coin->alreadyPicked);
  EXPECT_FALSE(coin->GetComponent<engine::BoxCollider>()->enabled());
  EXPECT_GE(engine::Haptics::recorded().size(), 1u);
  EXPECT_EQ(coin->transform()->parent(), w.cam->transform());
  coin->OnTriggerEnter(armCollider);  // once only
  // Flies at 6 units a second towards the corner, 8 in front of the camera.
  EXPECT_TRUE(w.rt->RunUntil([&] { return !coinGo->activeSelf(); }, 600, 0.02f));
  EXPECT_EQ(w.currency->currentCoins(), 1);
  EXPECT_EQ(engine::Prefs::GetInt(PrefKeys::Coins, 0), 1);
}

TEST(ZelvoCoin, ACoinStartingBesideTheCornerCountsInTheSameFrame) {
  World w;
  // Computed with the coin's own target depth, so the flight has practically no distance left to
  // cover.
  const Vector3 corner = w.cam->ScreenToWorldPoint(Vector3(540, 960, ZelvoCoin::kTargetDepth));
  ZelvoCoin* coin = w.Coin(corner);
  coin->StartRoutine(coin->GoToUI());
  // Checked before any frame runs: the routine has to reach the count inside StartRoutine itself.
  EXPECT_EQ(w.currency->currentCoins(), 1);
  w.rt->Run(1);
  EXPECT_FALSE(coin->gameObject()->activeSelf());
}

TEST(ZelvoCoin, BiggerColliderIsThreeAndAQuarterTimesTaller) {
  World w;
  ZelvoCoin* coin = w.Coin({0, 0, 0});
  coin->MakeBiggerCollider(12.f);
  // 12 * 3.25 = 39 for the height, while width and depth stay at 12.
  EXPECT_EQ(coin->GetComponent<engine::BoxCollider>()->size, Vector3(12, 39, 12));
}

TEST(FalseShadow, FollowsOnlyAfterAMoveAndSkipsWithoutAShadow) {
  World w;
  GameObject* floating = GameObject::Create("Floating");
  floating->transform()->setPosition({0, 3, 0});
  auto* falseShadow = floating->AddComponent<FalseShadow>();
  w.rt->Run(1);  // no shadow: nothing to do
  EXPECT_EQ(falseShadow->lastPosition, Vector3(0, 3, 0));
  GameObject* ground = GameObject::Create("Ground");
  ground->transform()->setLocalScale({20, 1, 20});
  // A box one unit high centred at -0.5 has its top at 0, so the shadow expected at 0.1 lies just
  // above it.
  ground->transform()->setPosition({0, -0.5f, 0});
  ground->AddComponent<engine::BoxCollider>();
  GameObject* shadow = GameObject::Create("Shadow");
  falseShadow->shadow = shadow;
  // The last position already equals the current one, so these frames leave the shadow at the
  // origin.
  w.rt->Run(2);
  EXPECT_EQ(shadow->transform()->position(), Vector3());  // not moved since: not placed
  floating->transform()->setPosition({1, 3, 2});
  w.rt->Run(2);
  EXPECT_NEAR(shadow->transform()->position().y, 0.1f, 1e-3f);
  EXPECT_NEAR(shadow->transform()->position().x, 1.f, 1e-3f);
}

}  // namespace
