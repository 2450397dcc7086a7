// The layer collision matrix: read from settings/physics.json, changed by code, applied to solids and triggers.
#include "engine/content/ContentValidator.h"
#include "engine/core/Debug.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/PhysicsSettings.h"
#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/support/TempDir.h"

namespace physics_test {
namespace {

// A ball on layer `ballLayer` dropped on a ground on layer `groundLayer`, in a runtime reading `physicsJson`.
struct DropResult {
  // Height of the ball's centre after the run: near 0.5 when it rests on the ground, whose top
  // face is at 0, and far below that when the pair is ignored.
  float y;
  // Number of "CollisionEnter Ground" lines the ball's recorder logged. It tells a ball that
  // really touched the ground from one that only happens to be at the right height.
  int enters;
};

// Builds a content folder, a runtime that reads it and a two-object scene, then runs one second of
// it. The files must be on disk before the runtime is constructed, and dir is declared before rt
// so that the folder outlives the runtime. An empty physicsJson writes no settings file at all,
// which is a different case from a file with bad content.
DropResult Drop(const std::string& physicsJson, const char* ballLayer, const char* groundLayer,
                LogCapture* log = nullptr) {
  TempDir dir;
  std::filesystem::create_directories(dir / "content/settings");
  WriteFile(dir / "content/settings/layers.json", R"({"layers": ["Default", "Ground", "Enemy", "Projectile"]})");
  if (!physicsJson.empty()) WriteFile(dir / "content/settings/physics.json", physicsJson);
  Runtime rt(RuntimeOptions{.headless = true, .seed = 1, .dataDir = dir / "data", .contentDir = dir / "content"});
  // log is only tested for null: a caller with a capture of its own keeps it, otherwise a local
  // one lasts until the return.
  std::unique_ptr<LogCapture> own;
  if (!log) own = std::make_unique<LogCapture>();
  GameObject* ground = GameObject::Create("Ground");
  // The box is 1 high, so a centre at -0.5 puts its top face at y = 0.
  ground->transform()->setPosition({0, -0.5f, 0});
  ground->AddComponent<BoxCollider>()->size = {10, 1, 10};
  ground->setLayer(LayerMask::NameToLayer(groundLayer));
  GameObject* ball = GameObject::Create("Ball");
  ball->transform()->setPosition({0, 1, 0});
  ball->AddComponent<SphereCollider>();
  ball->AddComponent<Rigidbody>();
  ball->setLayer(LayerMask::NameToLayer(ballLayer));
  auto* rec = ball->AddComponent<Recorder>();
  // 50 steps of 0.02 are one second. Free fall covers about 4.9 units in that time, so an
  // unsupported ball goes from 1 to about -3.9, well past the -1 the tests check.
  rt.Run(50, 0.02f);
  // Both values are copied out here because the runtime ends with this function; the objects must
  // not be used by the caller.
  return {ball->transform()->position().y, rec->Count("CollisionEnter Ground")};
}

// The same settings text is run with two ball layers, so the only difference between falling
// through and landing is whether the pair is listed.
TEST(PhysicsLayers, MatrixFromContentDecidesWhatMeets) {
  const std::string ignore = R"({"ignoreCollisions": [["Projectile", "Ground"]]})";
  DropResult r = Drop(ignore, "Projectile", "Ground");
  EXPECT_LT(r.y, -1.f);  // fell through
  EXPECT_EQ(r.enters, 0);
  r = Drop(ignore, "Enemy", "Ground");
  EXPECT_NEAR(r.y, 0.5f, 0.03f);
  EXPECT_EQ(r.enters, 1);
  // "*" stands for the other layers, so Enemy passes through Ground although the pair is not
  // spelled out.
  r = Drop(R"({"ignoreCollisions": [["Enemy", "*"]]})", "Enemy", "Ground");
  EXPECT_LT(r.y, -1.f);
}

// A missing file is tried through a whole runtime; the broken ones go straight to
// PhysicsSettings::Load, where the fallback values can be read directly.
TEST(PhysicsLayers, MissingOrBrokenSettingsMeanEverythingCollides) {
  EXPECT_NEAR(Drop("", "Projectile", "Ground").y, 0.5f, 0.03f);
  // Three ways to fail: a layer name that does not exist, a string where gravity needs a number,
  // and text that is not JSON.
  for (const char* broken : {R"({"ignoreCollisions": [["Projectile", "Nowhere"]]})", R"({"gravity": [0, "down"]})",
                             "{not json"}) {
    SCOPED_TRACE(broken);
    TempDir dir;
    WriteFile(dir / "physics.json", broken);
    LogCapture log;
    PhysicsSettings s = PhysicsSettings::Load(dir / "physics.json");
    // Only the prefix is compared, since the reason that follows it differs from case to case.
    EXPECT_TRUE(log.ContainsPrefix("Physics settings ignored: "));
    // Layers are asked for by number here. One bad entry leaves no part of the file in force: the
    // pair collides and gravity is the default.
    EXPECT_TRUE(s.LayersCollide(3, 1));
    EXPECT_EQ(s.gravity, Vector3(0, -9.81f, 0));
  }
}

TEST(PhysicsLayers, ShippedMatrixKeepsShotsOffTheirShooterAndEachOther) {
  // Shots spawn inside the monster's box and beside each other (spreads): they must not meet there.
  Runtime rt;  // layer names come from the shipped content
  // Opened after the runtime, so the empty log checked below speaks only for this Load. Without
  // that check a rejected file would show up merely as a matrix where everything collides.
  LogCapture log;
  PhysicsSettings s = PhysicsSettings::Load(std::string(INKBRAWL_SOURCE_DIR) + "/content/settings/physics.json");
  EXPECT_TRUE(log.entries().empty());
  int projectile = LayerMask::NameToLayer("Projectile"), monster = LayerMask::NameToLayer("MainCharacter");
  int enemy = LayerMask::NameToLayer("Enemy"), ground = LayerMask::NameToLayer("Ground");
  // Stops the test before a negative number is used as a layer in the matrix.
  ASSERT_GE(projectile, 0);
  EXPECT_FALSE(s.LayersCollide(projectile, projectile));
  EXPECT_FALSE(s.LayersCollide(projectile, monster));
  EXPECT_TRUE(s.LayersCollide(projectile, enemy));
  EXPECT_TRUE(s.LayersCollide(projectile, ground));
  EXPECT_TRUE(s.LayersCollide(monster, enemy));
}

// The validator is given a path relative to the content folder, and layer names are those of this
// runtime, so layers.json has to be written before rt is built.
TEST(PhysicsLayers, ContentValidatorRejectsABrokenMatrix) {
  TempDir dir;
  std::filesystem::create_directories(dir / "content/settings");
  WriteFile(dir / "content/settings/layers.json", R"({"layers": ["Default", "Ground"]})");
  WriteFile(dir / "content/settings/physics.json", R"({"ignoreCollisions": [["Ground", "Lava"]]})");
  Runtime rt(RuntimeOptions{.headless = true, .seed = 1, .dataDir = dir / "data", .contentDir = dir / "content"});
  ContentValidator::Result r = ContentValidator::ValidateFile("settings/physics.json");
  EXPECT_FALSE(r.ok);
  // Only Default and Ground are declared, so the message has to name Lava, the half of the pair
  // that is wrong.
  EXPECT_NE(r.error.find("unknown layer \"Lava\""), std::string::npos) << r.error;
  // Rewritten while the runtime is up: the second call must judge the new text, not the result of
  // the first.
  WriteFile(dir / "content/settings/physics.json", R"({"ignoreCollisions": [["Ground", "*"]]})");
  EXPECT_TRUE(ContentValidator::ValidateFile("settings/physics.json").ok);
}

TEST(PhysicsLayers, SettingsFileReadsEveryKey) {
  TempDir dir;
  WriteFile(dir / "physics.json",
            R"({"gravity": [0, -20, 0], "solverIterations": 4, "queriesHitTriggers": false,
                "ignoreCollisions": [["Default", "Default"]]})");
  PhysicsSettings s = PhysicsSettings::Load(dir / "physics.json");
  EXPECT_EQ(s.gravity, Vector3(0, -20, 0));
  EXPECT_EQ(s.solverIterations, 4);
  EXPECT_FALSE(s.queriesHitTriggers);
  // A layer may be paired with itself. Only that one pair is closed: 0 still meets 1.
  EXPECT_FALSE(s.LayersCollide(0, 0));
  EXPECT_TRUE(s.LayersCollide(0, 1));
}

using PhysicsLayerMatrix = PhysicsTest;

TEST_F(PhysicsLayerMatrix, IgnoreLayerCollisionAtRunTimeSeparatesSolidsAndTriggers) {
  int enemy = LayerMask::NameToLayer("Enemy");
  Ground();
  // Spans y 2.5 to 3.5. A ball resting at 1.5 reaches up to 2, so B touches the zone only when it
  // is placed there later.
  GameObject* zone = Box("Zone", {0, 3, 0}, {4, 1, 4});
  zone->GetComponent<BoxCollider>()->isTrigger = true;
  zone->setLayer(enemy);
  auto* zoneLog = zone->AddComponent<Recorder>();
  GameObject* a = Ball("A", {0, 0.5f, 0});
  a->setLayer(enemy);
  GameObject* b = Ball("B", {0, 1.5f, 0});
  b->setLayer(enemy);
  Steps(50);
  EXPECT_NEAR(b->transform()->position().y, 1.5f, 0.05f);  // stacked on A
  // One pair covers both effects, as A, B and the zone are all on Enemy. The ground is on another
  // layer and goes on holding the balls.
  Physics::IgnoreLayerCollision(enemy, enemy);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(enemy, enemy));
  b->transform()->setPosition({0, 3, 0});  // through the trigger zone, now ignored
  Steps(50);
  EXPECT_NEAR(b->transform()->position().y, 0.5f, 0.05f);  // sank through A to the ground
  EXPECT_TRUE(zoneLog->log.empty());
  // Layers are read again when an object changes layer.
  b->setLayer(0);
  // Enemy against Enemy is still ignored; what lets B meet A and the zone again is its own move to
  // layer 0. It starts in the middle of the zone and drops out of it.
  b->transform()->setPosition({0, 3, 0});
  Steps(50);
  EXPECT_NEAR(b->transform()->position().y, 1.5f, 0.05f);
  EXPECT_EQ(zoneLog->Count("TriggerEnter B"), 1);  // Default meets Enemy: the zone hears B pass
  // B comes to rest with its top at 2, below the zone's floor at 2.5, so exactly one exit follows
  // the one enter.
  EXPECT_EQ(zoneLog->Count("TriggerExit B"), 1);
}

TEST_F(PhysicsLayerMatrix, CompoundChildrenMeetByTheirOwnLayers) {
  int ground = LayerMask::NameToLayer("Ground"), projectile = LayerMask::NameToLayer("Projectile");
  Physics::IgnoreLayerCollision(projectile, ground);
  Ground()->setLayer(ground);
  // Two carts with one foot each on the projectile layer; only the layer of the foot counts.
  auto cart = [&](const char* name, float x, int rootLayer, int footLayer) {
    GameObject* root = GameObject::Create(name);
    // The foot is placed in world space, 0.5 below the root. With the foot resting at 0.5 the root
    // is at 1, the height expected of the cart that stands.
    root->transform()->setPosition({x, 2, 0});
    root->setLayer(rootLayer);
    // Keeps the body upright, so that the height of the root alone tells which box carries it.
    root->AddComponent<Rigidbody>()->constraints = RigidbodyConstraints::FreezeRotation;
    Box("Foot", {x, 1.5f, 0}, {1, 1, 1}, root->transform())->setLayer(footLayer);
    return root;
  };
  // The two carts swap their layers: if the root's layer decided, this one would stand and the
  // other would sink.
  GameObject* sinks = cart("Sinks", -3, 0, projectile);
  GameObject* stands = cart("Stands", 3, projectile, 0);
  // A compound: a low foot on the projectile layer, a high one on Default. It rests on the high one.
  GameObject* both = GameObject::Create("Both");
  both->transform()->setPosition({0, 3, 5});
  both->AddComponent<Rigidbody>()->constraints = RigidbodyConstraints::FreezeRotation;
  // One below the root, while High is level with it. Resting on High puts the root at 0.5 and Low
  // at -0.5, inside the ground; if Low carried the body, the root would stop at 1.5.
  Box("Low", {0, 2, 5}, {1, 1, 1}, both->transform())->setLayer(projectile);
  Box("High", {2, 3, 5}, {1, 1, 1}, both->transform());
  Steps(80);
  EXPECT_LT(sinks->transform()->position().y, 0.f);
  EXPECT_NEAR(stands->transform()->position().y, 1.f, 0.03f);
  EXPECT_NEAR(both->transform()->position().y, 0.5f, 0.03f);
}

}  // namespace
}  // namespace physics_test
