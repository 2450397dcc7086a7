// Cost of navigation on a 60 x 60 arena with walls and 40 obstacles: the bake (target: at most 50 ms on one core),
// from boxes and from the scene's colliders; one path query across the arena; and a crowd of N agents chasing one
// target that circles the middle at 4 units/s, every agent given the target again each frame (target for 300
// agents: at most 1.5 ms per crowd update), on the bare crowd and through the runtime's NavMeshAgent components.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavigationService.h"
#include "engine/physics/BoxCollider.h"

namespace {

using namespace engine;

constexpr float kStep = 0.02f;

// A small deterministic generator, so that every run lays out the same arena and crowd.
struct Lcg {
  uint32_t s;
  float Next() {
    s = s * 1664525u + 1013904223u;
    return static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
  }
  float Range(float a, float b) { return a + (b - a) * Next(); }
};

// Ground 60 x 60 with its top at y = 0, four walls 3 high, forty 2 x 2 x 2 obstacles at least 4 apart.
std::vector<NavMeshBox> Arena() {
  std::vector<NavMeshBox> boxes;
  auto add = [&](Vector3 c, Vector3 h, bool walkable = true) {
    NavMeshBox b;
    b.center = c;
    b.halfExtents = h;
    b.walkable = walkable;
    boxes.push_back(b);
  };
  add({0, -0.5f, 0}, {30, 0.5f, 30});
  add({0, 1.5f, -29.5f}, {30, 1.5f, 0.5f});
  add({0, 1.5f, 29.5f}, {30, 1.5f, 0.5f});
  add({-29.5f, 1.5f, 0}, {0.5f, 1.5f, 30});
  add({29.5f, 1.5f, 0}, {0.5f, 1.5f, 30});
  Lcg rng{7};
  std::vector<Vector3> spots;
  while (spots.size() < 40) {
    Vector3 p{rng.Range(-26, 26), 1, rng.Range(-26, 26)};
    bool clear = true;
    for (const Vector3& q : spots) clear = clear && (std::fabs(p.x - q.x) > 4 || std::fabs(p.z - q.z) > 4);
    if (!clear) continue;
    spots.push_back(p);
    add(p, {1, 1, 1});
  }
  return boxes;
}

NavMeshBuildSettings ArenaSettings() { return NavMeshBuildSettings{}; }  // 0.3 / 0.2 cells, radius 0.3

// Spots on the mesh 18 to 27 units from the middle, where the chase starts.
std::vector<Vector3> Spawns(const NavMeshData& mesh, int n) {
  Lcg rng{11};
  std::vector<Vector3> out;
  while (static_cast<int>(out.size()) < n) {
    const float a = rng.Range(0, 6.2831853f), r = rng.Range(18, 27);
    NavMeshHit hit;
    if (mesh.SamplePosition({r * std::cos(a), 0, r * std::sin(a)}, 1.f, hit)) out.push_back(hit.position);
  }
  return out;
}

Vector3 Target(int step) {
  const float theta = 0.5f * kStep * static_cast<float>(step);
  return {8.f * std::cos(theta), 0, 8.f * std::sin(theta)};
}

void BM_NavBakeArena(benchmark::State& state) {
  const std::vector<NavMeshBox> boxes = Arena();
  int polygons = 0;
  for (auto _ : state) {
    NavMeshBuildResult r = NavMeshBuilder::Build(boxes, ArenaSettings());
    if (!r) {
      state.SkipWithError(r.error.c_str());
      return;
    }
    polygons = r.polygonCount;
    benchmark::DoNotOptimize(r.navMesh);
  }
  state.counters["polygons"] = polygons;
}
BENCHMARK(BM_NavBakeArena)->Unit(benchmark::kMillisecond);

// The same arena as static BoxColliders under a NavMeshSurface, baked through the service.
void BM_NavBakeArenaFromColliders(benchmark::State& state) {
  Runtime rt{RuntimeOptions{.headless = true, .seed = 1}};
  rt.scenes().RegisterScene(0, "Arena", [](Scene&, std::string&) { return true; });
  rt.scenes().LoadSceneImmediate(0);
  GameObject* level = GameObject::Create("Arena");
  for (const NavMeshBox& b : Arena()) {
    GameObject* go = GameObject::Create("Box", level->transform());
    go->transform()->setPosition(b.center);
    go->AddComponent<BoxCollider>()->size = b.halfExtents * 2.f;
  }
  auto* surface = level->AddComponent<NavMeshSurface>();
  surface->overrideSettings = true;
  surface->settings = ArenaSettings();
  NavigationService& nav = NavigationService::Get();
  for (auto _ : state) {
    if (!nav.Bake()) {
      state.SkipWithError(nav.lastBakeError().c_str());
      return;
    }
  }
  state.counters["polygons"] = nav.navMesh()->polygonCount();
}
BENCHMARK(BM_NavBakeArenaFromColliders)->Unit(benchmark::kMillisecond);

void BM_NavCalculatePath(benchmark::State& state) {
  NavMeshBuildResult r = NavMeshBuilder::Build(Arena(), ArenaSettings());
  const std::vector<Vector3> ends = Spawns(*r.navMesh, 256);
  NavMeshPath path;
  size_t i = 0, corners = 0, found = 0;
  for (auto _ : state) {
    const Vector3& a = ends[i % ends.size()];
    const Vector3& b = ends[(i * 7 + 129) % ends.size()];
    found += r.navMesh->CalculatePath(a, b, path) ? 1 : 0;
    corners += path.corners.size();
    ++i;
  }
  state.counters["corners"] = benchmark::Counter(static_cast<double>(corners), benchmark::Counter::kAvgIterations);
  state.counters["found"] = benchmark::Counter(static_cast<double>(found), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_NavCalculatePath)->Unit(benchmark::kMicrosecond);

// Mean horizontal distance from the agents to the target: falls while they chase, shows that they do.
template <class PositionOf>
double MeanDistance(int n, const Vector3& target, PositionOf&& at) {
  double sum = 0.0;
  for (int i = 0; i < n; ++i) {
    const Vector3 p = at(i);
    sum += std::hypot(p.x - target.x, p.z - target.z);
  }
  return sum / n;
}

void BM_NavCrowdChase(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  NavMeshBuildResult r = NavMeshBuilder::Build(Arena(), ArenaSettings());
  NavCrowdSettings cs;
  cs.maxAgents = n;
  NavCrowd crowd(*r.navMesh, cs);
  NavAgentParams p;
  p.radius = 0.3f;
  p.height = 1.6f;
  p.speed = 2.5f;
  std::vector<NavAgentId> ids;
  for (const Vector3& s : Spawns(*r.navMesh, n)) ids.push_back(crowd.AddAgent(s, p));
  int step = 0;
  auto frame = [&] {
    const Vector3 target = Target(step++);
    for (NavAgentId id : ids) crowd.SetTarget(id, target);
    crowd.Update(kStep);
  };
  const double start = MeanDistance(n, Target(0), [&](int i) { return crowd.position(ids[i]); });
  for (int i = 0; i < 50; ++i) frame();  // paths found, the crowd under way
  const long long searched = crowd.searchCount();
  for (auto _ : state) frame();
  state.counters["searches"] =
      benchmark::Counter(static_cast<double>(crowd.searchCount() - searched), benchmark::Counter::kAvgIterations);
  state.counters["dist_start"] = start;
  state.counters["dist_now"] = MeanDistance(n, Target(step), [&](int i) { return crowd.position(ids[i]); });
}
BENCHMARK(BM_NavCrowdChase)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);

// The same chase as NavMeshAgent components: a whole runtime frame (agents set the destination, the crowd steps,
// transforms are written).
void BM_NavAgentsChase(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Runtime rt{RuntimeOptions{.headless = true, .seed = 1}};
  rt.scenes().RegisterScene(0, "Arena", [](Scene&, std::string&) { return true; });
  rt.scenes().LoadSceneImmediate(0);
  auto* surface = GameObject::Create("Arena")->AddComponent<NavMeshSurface>();
  surface->boxes = Arena();
  surface->overrideSettings = true;
  surface->settings = ArenaSettings();
  NavigationService& nav = NavigationService::Get();
  std::vector<NavMeshAgent*> agents;
  for (const Vector3& s : Spawns(*nav.navMesh(), n)) {
    GameObject* go = GameObject::Create("Enemy");
    go->transform()->setPosition(s);
    auto* a = go->AddComponent<NavMeshAgent>();
    a->radius = 0.3f;
    a->height = 1.6f;
    a->speed = 2.5f;
    agents.push_back(a);
  }
  int step = 0;
  auto frame = [&] {
    const Vector3 target = Target(step++);
    for (NavMeshAgent* a : agents) a->SetDestination(target);
    rt.Step(kStep);
  };
  auto at = [&](int i) { return agents[i]->transform()->position(); };
  const double start = MeanDistance(n, Target(0), at);
  for (int i = 0; i < 50; ++i) frame();
  for (auto _ : state) frame();
  state.counters["dist_start"] = start;
  state.counters["dist_now"] = MeanDistance(n, Target(step), at);
}
BENCHMARK(BM_NavAgentsChase)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
