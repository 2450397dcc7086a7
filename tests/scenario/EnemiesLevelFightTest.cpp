// The shipped enemy templates and the ten levels' fights: every level pre-spawns its enemies hidden, reveals
// them wave by wave after tap to start, they walk the level's own navigation mesh to the monster and hit it,
// and the last death after the last wave wins; the shipped monster standing still wins level 1 by itself, and a
// monster that never fights dies and the level is lost.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "tests/game/enemies/EnemyWorld.h"
#include "engine/anim/Animator.h"
#include "engine/content/Resources.h"
#include "engine/nav/NavMesh.h"

using namespace enemytest;

namespace {

struct Plan {
  std::set<int> waves;
  int enemies = 0;
  float health = 0.f;
  float hits = 0.f;  // health over the level's damage per hit: what the monster has to land
};

Plan PlanOf(const LevelView* level) {
  Plan p;
  for (auto* point : level->GetComponentsInChildren<EnemySpawnPoint>(true)) {
    p.waves.insert(point->waveType);
    for (const EnemyGroup& g : point->enemyGroups) {
      p.enemies += g.enemyCount;
      if (g.enemyType) p.health += g.enemyCount * g.enemyType->health;
    }
  }
  p.hits = p.health / level->weaponDamageMultiplier;
  return p;
}

std::string LevelPath(int n) { return std::string("levels/Level") + (n < 10 ? "0" : "") + std::to_string(n); }

}  // namespace

TEST(EnemyTemplatesTest, VariantsTuneThePlainStickFigure) {
  EnemyWorld w;
  struct Row {
    const char* path;
    float health;
    float speed;
    float extraRadius;
  };
  const Row rows[] = {{"prefabs/enemies/Stickman", 3.f, 1.5f, 0.f},
                      {"prefabs/enemies/FastStickman", 1.5f, 2.8f, 0.f},
                      {"prefabs/enemies/ToughStickman", 12.f, 0.9f, 0.f},
                      {"prefabs/enemies/GiantStickman", 20.f, 0.8f, 0.6f}};
  for (const Row& r : rows) {
    GameObject* t = Resources::LoadTemplate(r.path);
    ASSERT_NE(t, nullptr) << r.path;
    auto* e = t->GetComponent<StickmanEnemy>();
    ASSERT_NE(e, nullptr) << r.path;
    EXPECT_FLOAT_EQ(e->health, r.health) << r.path;
    EXPECT_FLOAT_EQ(e->GetComponent<NavMeshAgent>()->speed, r.speed) << r.path;
    EXPECT_FLOAT_EQ(e->extraRadius, r.extraRadius) << r.path;
    EXPECT_NE(e->healthBarController.get(), nullptr) << r.path;
    EXPECT_NE(e->deathParticles.get(), nullptr) << r.path;
    // The walk clip's bones are all there.
    for (const char* bone : {"Model/Body/Torso/Head", "Model/Body/Torso/ArmL", "Model/Body/Torso/ArmR", "Model/Body/LegL",
                             "Model/Body/LegR"})
      EXPECT_NE(t->transform()->Find(bone), nullptr) << r.path << " " << bone;
  }
}

TEST(EnemyTemplatesTest, ARevealedEnemyWalksWithTheWalkClip) {
  EnemyWorld w({.monster = true, .monsterAt = {0, 0, 0}});
  GameObject* copy = Instantiate(Resources::LoadTemplate("prefabs/enemies/Stickman"), {0, 0, 8}, Quaternion::identity());
  w.RunSeconds(0.5f);
  auto* animator = copy->GetComponentInChildren<Animator>();
  ASSERT_NE(animator, nullptr);
  EXPECT_TRUE(animator->GetBool("IsWalking"));
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().name, "Walk");
  EXPECT_LT(Flat(copy->transform()->position(), {0, 0, 0}), 7.8f);
}

class LevelFightTest : public ::testing::TestWithParam<int> {};

TEST_P(LevelFightTest, WavesComeOutChaseTheMonsterAndTheLastDeathWins) {
  const int n = GetParam();
  // The monster stands well inside the arena, within reach of the kinds that wait for it to come near.
  EnemyWorld w({.display = true, .monster = true, .monsterAt = {0, 0, 9}, .level = LevelPath(n),
                .monsterHealth = 1e6f});
  LevelView* level = w.gm->currentLevel();
  ASSERT_NE(level, nullptr);
  const Plan plan = PlanOf(level);
  const int waves = static_cast<int>(level->enemyWavesTime.size());
  ASSERT_GE(waves, 2);
  // Every wave reveals someone, and no spawn point waits for a wave that never comes.
  EXPECT_EQ(plan.waves.size(), static_cast<size_t>(waves));
  EXPECT_EQ(*plan.waves.rbegin(), waves - 1);
  NavMeshHit hit;
  ASSERT_TRUE(NavMesh::SamplePosition({0, 0, 0}, hit, 0.5f)) << "the level bakes its own navigation mesh";

  w.RunSeconds(1.f);
  EXPECT_EQ(w.Total(), plan.enemies);
  EXPECT_EQ(static_cast<int>(w.Live()), plan.enemies);
  for (StickmanEnemy* e : w.controller->LiveEnemies()) EXPECT_FALSE(e->gameObject()->activeInHierarchy());

  w.TapToStart();
  float sequence = 0.f;
  for (int t : level->enemyWavesTime) sequence += static_cast<float>(t);
  ASSERT_TRUE(w.RunUntil([&] { return w.controller->wavesFinished; }, sequence + 2.f));
  w.RunSeconds(6.f);
  for (StickmanEnemy* e : w.controller->LiveEnemies()) EXPECT_TRUE(e->gameObject()->activeInHierarchy());
  EXPECT_LT(w.monster->health, 1e6f) << "nobody reached the monster";
  EXPECT_TRUE(w.endings.empty());

  // Generation after generation: a blob's halves come out of its death.
  for (int round = 0; round < 10 && w.Total() > 0; ++round) {
    for (StickmanEnemy* e : w.controller->LiveEnemies()) e->GetDamage(e->health + 1.f, w.monster->transform());
    w.RunSeconds(0.2f);
  }
  EXPECT_EQ(w.Total(), 0);
  // A boss level hands its last enemy to the boss loot first; with no loot screen here the win follows it.
  w.RunSeconds(GameManager::kBossLootDelaySeconds + 0.1f);
  EXPECT_EQ(w.endings, std::vector<bool>{true});
}

// The fighting levels (the base levels 22 to 24, 31, 34 and 39 are played in BaseLevelsScenarioTest).
INSTANTIATE_TEST_SUITE_P(Levels, LevelFightTest,
                         ::testing::Values(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 25,
                                           26, 27, 28, 29, 30, 32, 33, 35, 36, 37, 38, 40),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

TEST(LevelFightTest, TheFightGrowsFromTheFirstLevelToTheLast) {
  EnemyWorld w;
  std::vector<Plan> plans;
  for (int n = 1; n <= 10; ++n) {
    GameObject* t = Resources::LoadTemplate(LevelPath(n));
    ASSERT_NE(t, nullptr);
    plans.push_back(PlanOf(t->GetComponent<LevelView>()));
  }
  // Level 1 is gentle: a few plain enemies.
  EXPECT_LE(plans[0].enemies, 6);
  EXPECT_LT(plans[0].health, plans[1].health);
  // Ignoring the bonus level (5): every level after the second asks more hits than level 2, and every level of
  // the second half (6 to 10) more than any of the first (1 to 4). Within a half the order is left to timing,
  // sides and kinds, which the win rates measure (docs/levels.md).
  float firstHalf = 0.f;
  for (int n = 1; n <= 4; ++n) firstHalf = std::max(firstHalf, plans[static_cast<size_t>(n - 1)].hits);
  for (int n = 3; n <= 10; ++n) {
    if (n == 5) continue;
    const float hits = plans[static_cast<size_t>(n - 1)].hits;
    EXPECT_GT(hits, plans[1].hits) << "level " << n;
    if (n >= 6) EXPECT_GT(hits, firstHalf) << "level " << n;
  }
}

TEST(LevelFightTest, AMonsterThatNeverFightsDiesAndTheLevelIsLost) {
  EnemyWorld w({.monster = true, .monsterAt = {0, 0, 8}, .level = LevelPath(9), .monsterHealth = 10.f});
  w.RunSeconds(1.f);
  w.TapToStart();
  ASSERT_TRUE(w.RunUntil([&] { return !w.endings.empty(); }, 40.f));
  EXPECT_TRUE(w.monster->isDead);
  EXPECT_EQ(w.endings, std::vector<bool>{false});
  EXPECT_FALSE(w.controller->wavesFinished && w.Total() <= 0);
}

TEST(LevelFightTest, ASentMonsterStandingStillInLevelOneKillsEveryWaveAndWins) {
  EnemyWorld w({.level = LevelPath(1)});
  // The player control with the shipped monster as the ground fighter, as the game scene has it.
  GameObject* fighterTemplate = Resources::LoadTemplate("prefabs/combat/MonsterFighter");
  ASSERT_NE(fighterTemplate, nullptr);
  GameObject* ground = Instantiate(fighterTemplate);
  ground->transform()->setPosition({0, 0.45f, -2});
  GameObject* zone = GameObject::Create("ModelingZone");
  zone->transform()->setPosition({0, 50, 0});
  GameObject* control = GameObject::Create("CharacterManager");
  control->SetActive(false);
  auto* cm = control->AddComponent<CharacterManager>();
  cm->defenderPrefabs = {fighterTemplate->GetComponent<StickmanDefender>()};
  cm->modelingZone = zone->transform();
  cm->currentGroundDefender = ground->GetComponent<StickmanDefender>();
  control->SetActive(true);
  w.RunSeconds(1.f);

  w.TapToStart();  // sends the monster and starts the waves
  StickmanDefender* monster = cm->currentGroundDefender.get();
  ASSERT_NE(monster, nullptr);
  ASSERT_TRUE(w.RunUntil([&] { return !w.endings.empty(); }, 90.f))
      << "still " << w.Total() << " enemies, waves finished: " << w.controller->wavesFinished;
  EXPECT_EQ(w.endings, std::vector<bool>{true});
  EXPECT_TRUE(w.controller->wavesFinished);
  EXPECT_EQ(w.Total(), 0);
  EXPECT_FALSE(monster->isDead);
  EXPECT_GT(Time::time(), 12.f) << "the second wave comes out 12 s after the start";
}
