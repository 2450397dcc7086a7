/*
 * Sets up the world for one run in a fixed order: layers, static boxes, the mesh baked from them,
 * the player, then the enemies. The mesh is therefore baked before any moving body exists. Both
 * kinds of enemy get the same capsule and rigidbody and differ in the components that move them.
 * Each enemy is handed the driver, to know the step and the player's feet, and the run's stats, to
 * report into. The returned scene holds raw pointers to the driver and the enemies' transforms.
 */
#include "ArenaScene.h"

#include <chrono>
#include <cmath>
#include <stdexcept>

#include "AgentChaser.h"
#include "ChaseDriver.h"
#include "PathChaser.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavigationService.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

namespace {

constexpr float kGravity = 9.8f;
constexpr float kEnemySpeed = 2.5f;

int Layer(const char* name) {
  const int l = LayerMask::NameToLayer(name);
  // A negative index must not get through: Build shifts 1 by the player's layer to make a mask.
  if (l < 0) throw std::runtime_error(std::string("layer \"") + name + "\" is not in settings/layers.json");
  return l;
}

void AddCapsule(GameObject* go, const ArenaLayout& layout) {
  auto* c = go->AddComponent<CapsuleCollider>();
  // Raised by the centre height, so that the object's own position is at the feet (spawns are
  // placed at y = 0).
  c->center = {0.f, layout.capsuleCentreY, 0.f};
  c->radius = layout.capsuleRadius;
  c->height = layout.capsuleHeight;
  c->direction = 1;
  c->friction = 0.f;  // the workload: no friction, no bounce
  c->bounciness = 0.f;
}

}  // namespace

const char* ChaseBodyName(ChaseBody body) {
  return body == ChaseBody::Rigidbody ? "rigidbody" : "navmeshagent";
}

ArenaScene ArenaScene::Build(const ArenaLayout& layout, int enemies, ChaseBody body, ChaseStats* stats) {
  // Guards the indexing of layout.spawns below, and keeps a negative count from becoming a huge
  // size_t in reserve.
  if (enemies < 0 || enemies > static_cast<int>(layout.spawns.size()))
    throw std::runtime_error("the layout has " + std::to_string(layout.spawns.size()) + " spawns, " +
                             std::to_string(enemies) + " asked for");
  ArenaScene scene;
  // All four are looked up before any object is created, so a missing layer throws with nothing
  // half built.
  const int groundLayer = Layer("Ground");
  const int obstacleLayer = Layer("Obstacle");
  const int enemyLayer = Layer("Enemy");
  const int playerLayer = Layer("MainCharacter");

  Physics::setGravity({0.f, -kGravity, 0.f});
  // The player is only there to be found by the enemies' queries.
  for (int l = 0; l < 32; ++l) Physics::IgnoreLayerCollision(playerLayer, l);

  // Static boxes, as the rules lay them out.
  GameObject* arena = GameObject::Create("Arena");
  for (const ArenaBox& b : ArenaLayout::BoxesFromRules(layout.obstacles)) {
    // Parented to the arena because the surface collects only that object's children.
    GameObject* go = GameObject::Create(b.name, arena->transform());
    go->setLayer(b.name == "Ground" ? groundLayer : obstacleLayer);
    go->transform()->setPosition(b.centre);
    auto* box = go->AddComponent<BoxCollider>();
    // A collider's size is the full edge length: a half extent of 0.5 gives 1.
    box->size = b.halfExtents * 2.f;
    box->friction = 0.f;
  }
  auto* surface = arena->AddComponent<NavMeshSurface>();
  surface->collectObjects = NavMeshCollectObjects::Children;
  surface->overrideSettings = true;
  surface->settings = layout.bake;

  NavigationService& nav = NavigationService::Get();
  const auto bakeStart = std::chrono::steady_clock::now();
  const bool baked = nav.Bake();
  // Taken before the result is checked; creating the boxes is not in the figure.
  scene.bakeMilliseconds =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - bakeStart).count();
  // The mesh is tested as well as the result, since polygonCount is read through it next.
  if (!baked || !nav.navMesh()) throw std::runtime_error("cannot bake the arena: " + nav.lastBakeError());
  scene.polygons = nav.navMesh()->polygonCount();

  // The player: first to run in every step.
  GameObject* player = GameObject::Create("Player");
  player->setLayer(playerLayer);
  auto* playerBody = player->AddComponent<Rigidbody>();
  // The driver alone decides where the player is; neither gravity nor contacts may shift it.
  playerBody->isKinematic = true;
  playerBody->useGravity = false;
  AddCapsule(player, layout);
  scene.driver = player->AddComponent<ChaseDriver>();
  scene.driver->radius = layout.playerRadius;
  scene.driver->speed = layout.playerSpeed;
  scene.driver->theta0 = layout.playerTheta0;
  // Must follow the assignments above, as FeetAt computes from those fields.
  player->transform()->setPosition(scene.driver->FeetAt(0));

  // The overlap query takes a bit per layer, not an index: layer 3 would give 8.
  const int playerMask = 1 << playerLayer;
  scene.enemies.reserve(static_cast<size_t>(enemies));
  for (int i = 0; i < enemies; ++i) {
    GameObject* go = GameObject::Create("Enemy" + std::to_string(i));
    go->setLayer(enemyLayer);
    // Spawns are points on the ground plane, so their y is the world's z.
    go->transform()->setPosition({layout.spawns[i].x, 0.f, layout.spawns[i].y});
    auto* rb = go->AddComponent<Rigidbody>();
    rb->mass = 1.f;
    rb->drag = 0.f;
    rb->useGravity = true;
    // Keeps the capsule upright while it is pushed about.
    rb->constraints = RigidbodyConstraints::FreezeRotation;
    AddCapsule(go, layout);
    if (body == ChaseBody::Rigidbody) {
      auto* chaser = go->AddComponent<PathChaser>();
      // Spreads the re-path turns over the steps, so that after step 0 the enemies do not all
      // query at once.
      chaser->index = i;
      chaser->speed = kEnemySpeed;
      chaser->centreY = layout.capsuleCentreY;
      chaser->playerMask = playerMask;
      chaser->driver = scene.driver;
      // One object shared by all enemies; it has to outlive their last step.
      chaser->stats = stats;
    } else {
      auto* agent = go->AddComponent<NavMeshAgent>();  // after the body, which it walks
      agent->speed = kEnemySpeed;
      agent->radius = layout.capsuleRadius;
      agent->height = layout.capsuleHeight;
      auto* chaser = go->AddComponent<AgentChaser>();
      chaser->index = i;
      chaser->centreY = layout.capsuleCentreY;
      chaser->playerMask = playerMask;
      chaser->driver = scene.driver;
      chaser->stats = stats;
    }
    scene.enemies.push_back(go->transform());
  }
  return scene;
}

double ArenaScene::MeanDistanceTo(const Vector3& feet) const {
  // Avoids 0 / 0 for a scene built without enemies.
  if (enemies.empty()) return 0.0;
  double sum = 0.0;
  for (const Transform* t : enemies) {
    const Vector3 p = t->position();
    // Height is left out: an offset of 3 in x and 4 in z counts as 5 whatever the y.
    sum += std::hypot(static_cast<double>(p.x - feet.x), static_cast<double>(p.z - feet.z));
  }
  return sum / static_cast<double>(enemies.size());
}
