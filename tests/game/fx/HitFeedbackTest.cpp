// Hits felt: a hurt fighter gets a spark burst at its body and a number over it that rises, fades and goes;
// monster hits read in their own colour; a crowded fight reuses the pools instead of making objects; tiny
// hurts (lava's burn) and a fighter already dead show nothing.
#include <gtest/gtest.h>

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "game/combat/Stickman.h"
#include "game/combat/StickmanDefender.h"
#include "game/fx/HitFeedback.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using namespace engine;

// A camera, an inactive death effect and the HitFeedback made from its content template; fx stays
// null if that template cannot be loaded.
struct World : HeadlessWorld {
  HitFeedback* fx = nullptr;
  GameObject* effect = nullptr;

  World() {
    GameObject* c = GameObject::Create("Main Camera");
    // Camera::main() finds the camera by this tag, and the tests use it to turn world points into
    // screen points.
    c->setTag("MainCamera");
    c->transform()->setPosition({0, 6, -10});
    c->transform()->setEulerAngles({25, 0, 0});
    c->AddComponent<Camera>();
    effect = GameObject::Create("Effect");
    effect->SetActive(false);
    GameObject* hits = Instantiate(Resources::LoadTemplate("prefabs/fx/HitFeedback"));
    fx = hits ? hits->GetComponent<HitFeedback>() : nullptr;
    rt->Run(1, 0.02f);
  }
  // The box makes the body 1 unit tall, centred 0.5 above the given position; the expected places
  // of sparks and numbers are worked out from that.
  template <class T = Stickman>
  T* Fighter(Vector3 at, float health = 50.f) {
    GameObject* g = GameObject::Create("Fighter");
    g->transform()->setPosition(at);
    auto* box = g->AddComponent<BoxCollider>();
    box->center = {0, 0.5f, 0};
    box->size = {0.6f, 1.f, 0.6f};
    auto* s = g->AddComponent<T>();
    // Health and effect are in place before the fighter's first frame runs.
    s->health = health;
    s->deathParticles = effect;
    rt->Run(1, 0.02f);
    return s;
  }
  // Matches by name prefix, so a name with more text after DamageNumber still counts. Numbers
  // waiting in the pool are inactive and are not found.
  std::vector<Text*> ShownNumbers() {
    std::vector<Text*> shown;
    for (Text* t : GameObject::FindObjectsOfType<Text>())
      if (t->gameObject()->name().rfind("DamageNumber", 0) == 0) shown.push_back(t);
    return shown;
  }
  // Adds up live particles over all systems below fx, including inactive ones.
  int Sparks() {
    int n = 0;
    for (ParticleSystem* ps : fx->GetComponentsInChildren<ParticleSystem>(true)) n += ps->particleCount();
    return n;
  }
};

TEST(HitFeedback, AHitShowsSparksAtTheBodyAndANumberThatRisesFadesAndGoes) {
  World w;
  ASSERT_NE(w.fx, nullptr);
  Stickman* enemy = w.Fighter({1, 0, 0});
  enemy->GetDamage(2.f, nullptr);
  ASSERT_GT(w.Sparks(), 0);
  for (ParticleSystem* ps : w.fx->GetComponentsInChildren<ParticleSystem>(true))
    for (const auto& p : ps->particles())
      EXPECT_LT((ps->WorldPosition(p) - Vector3(1, 0.5f, 0)).magnitude(), 0.6f) << "sparks start at the body";
  auto shown = w.ShownNumbers();
  ASSERT_EQ(shown.size(), 1u);
  Text* number = shown[0];
  EXPECT_EQ(number->text, "-2");
  // Alpha is forced to 1 on the number because fading changes it; only the hue is compared.
  EXPECT_EQ(number->color.WithAlpha(1.f), w.fx->enemyNumberColor);
  // The body's top is at y = 1, so this point is 0.15 above the head.
  const Vector3 screen = Camera::main()->WorldToScreenPoint({1, 1.15f, 0});
  EXPECT_NEAR(number->transform()->position().x, screen.x, 1.f);
  // Read before any step, so it is the starting height.
  const float y0 = number->transform()->position().y;
  EXPECT_GE(y0, screen.y - 1.f) << "the number starts over the fighter's head";

  w.rt->Run(25, 0.02f);  // 0.5 s of 0.7
  EXPECT_GT(number->transform()->position().y, y0 + 20.f) << "it rises";
  EXPECT_LT(number->color.a, 1.f) << "it fades in its last share";
  // 40 frames in all, 0.8 s, past the 0.7 s a number lives.
  w.rt->Run(15, 0.02f);
  EXPECT_TRUE(w.ShownNumbers().empty()) << "gone after numberSeconds";
  EXPECT_EQ(w.fx->activeNumbers(), 0);
}

TEST(HitFeedback, MonsterHitsReadInTheMonsterColour) {
  World w;
  auto* monster = w.Fighter<StickmanDefender>({0, 0, 0});
  monster->DecreaseHealth(1.5f);
  auto shown = w.ShownNumbers();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]->text, "-1.5");
  EXPECT_EQ(shown[0]->color.WithAlpha(1.f), w.fx->monsterNumberColor);
  // The scale is still animated just after the hit, so it is compared only after 0.2 s.
  w.rt->Run(10, 0.02f);  // past the pop
  EXPECT_NEAR(shown[0]->transform()->localScale().x, w.fx->monsterNumberScale, 1e-3f) << "larger than an enemy's";
}

TEST(HitFeedback, ACrowdedFightReusesThePoolsAndMakesNoObjects) {
  World w;
  std::vector<Stickman*> crowd;
  // Two rows of four. With 1000 health, ten hits of 1 kill nobody, so no death effect adds
  // objects.
  for (int i = 0; i < 8; ++i) crowd.push_back(w.Fighter({static_cast<float>(i % 4) - 2.f, 0, 2.f + i / 4}, 1000.f));
  // Each object has a Transform, and true includes inactive ones, so pooled objects that come into
  // use do not change the count.
  const size_t objects = GameObject::FindObjectsOfType<Transform>(true).size();
  // 80 hits within 0.2 s, less than a number's life: none runs out by itself, so a full pool has
  // to take back its oldest.
  for (int round = 0; round < 10; ++round) {
    for (Stickman* s : crowd) s->DecreaseHealth(1.f);
    w.rt->Run(1, 0.02f);
  }
  EXPECT_EQ(GameObject::FindObjectsOfType<Transform>(true).size(), objects) << "no object made per hit";
  EXPECT_EQ(w.fx->activeNumbers(), w.fx->numberPoolSize) << "all numbers busy, the oldest reused";
  EXPECT_EQ(static_cast<int>(w.ShownNumbers().size()), w.fx->numberPoolSize);
}

TEST(HitFeedback, TinyHurtsAndTheDeadShowNothing) {
  World w;
  Stickman* burning = w.Fighter({0, 0, 0});
  burning->DecreaseHealth(0.04f);  // one physics step in lava
  EXPECT_EQ(w.Sparks(), 0);
  EXPECT_TRUE(w.ShownNumbers().empty());
  Stickman* dead = w.Fighter({1, 0, 0}, 1.f);
  // Health goes from 1 to 0 here, and the number still appears because the fighter was alive when
  // hit.
  dead->DecreaseHealth(1.f);  // the killing hit shows
  EXPECT_EQ(w.ShownNumbers().size(), 1u);
  dead->DecreaseHealth(1.f);  // a second hit in the same frame, on a fighter already dead
  EXPECT_EQ(w.ShownNumbers().size(), 1u);
}

// Labels are rounded to one decimal and a final .0 is dropped: 0.99 becomes 1.0 and reads "-1",
// while 2.25 reads "-2.2".
TEST(HitFeedback, DamageLabels) {
  struct Case {
    float amount;
    const char* label;
  } cases[] = {{1.f, "-1"}, {2.f, "-2"}, {1.5f, "-1.5"}, {0.99f, "-1"}, {12.f, "-12"}, {2.25f, "-2.2"}};
  for (const Case& c : cases) {
    char out[16];
    HitFeedback::DamageLabel(c.amount, out);
    EXPECT_STREQ(out, c.label) << c.amount;
  }
}

}  // namespace
