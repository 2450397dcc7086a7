// arena_chase: the cross-engine arena chase workload on this engine layer. Prints one JSON line per run on
// stdout and a readable summary per run on stderr.
//
//   arena_chase [--enemies N]... [--body rigidbody|navmeshagent|all] [--profile] [--probe] [--layout FILE]
//   arena_chase --check [--layout FILE]
//
// Without --enemies it runs N = 50, 100, 300 and 1000; without --body both bodies. --probe times the core's
// arithmetic and its loads from beyond L2 before each run (a line of its own), to tell a slow machine from a
// slow engine. --json is accepted (the output is JSON lines anyway). Exit status 2 when a run misses the
// workload's sanity figures.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "ArenaLayout.h"
#include "ChaseRun.h"
#include "MachineProbe.h"
#include "TempDataDir.h"
#include "engine/core/Runtime.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshHit.h"

#ifndef ARENA_CHASE_LAYOUT
#define ARENA_CHASE_LAYOUT "arena_chase_layout.json"
#endif

namespace {

constexpr int kMaxEnemies = 1000;

int Usage(const char* why) {
  if (why) std::fprintf(stderr, "arena_chase: %s\n", why);
  std::fprintf(stderr,
               "usage: arena_chase [--enemies N]... [--body rigidbody|navmeshagent|all] [--profile] [--probe] [--layout FILE]\n"
               "       arena_chase --check [--layout FILE]\n");
  return why ? 1 : 0;
}

// The layout against its rules, then the arena baked: every spawn of the largest set stands on the mesh.
int Check(const ArenaLayout& layout) {
  std::vector<std::string> bad = layout.Check(kMaxEnemies);
  int polygons = 0;
  size_t triangles = 0;
  if (bad.empty()) {
    ChaseStats stats;
    TempDataDir data;
    engine::Runtime rt(engine::RuntimeOptions{.headless = true, .seed = 1, .dataDir = data.path()});
    ArenaScene scene = ArenaScene::Build(layout, 0, ChaseBody::Rigidbody, &stats);
    polygons = scene.polygons;
    std::vector<engine::Vector3> verts;
    std::vector<int> tris;
    engine::NavMesh::data()->Triangulate(verts, tris);
    triangles = tris.size() / 3;
    for (int i = 0; i < kMaxEnemies; ++i) {
      engine::NavMeshHit hit;
      const engine::Vector3 feet(layout.spawns[i].x, 0.f, layout.spawns[i].y);
      if (!engine::NavMesh::SamplePosition(feet, hit, 0.5f))
        bad.push_back("spawn " + std::to_string(i) + " is not on the navigation mesh");
    }
  }
  for (const std::string& b : bad) std::fprintf(stderr, "layout: %s\n", b.c_str());
  if (!bad.empty()) return 1;
  std::fprintf(stderr, "layout: %zu static boxes as the rules give them, %zu spawns, mesh of %d polygons (%zu detail triangles): ok\n",
               layout.staticBoxes.size(), layout.spawns.size(), polygons, triangles);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> sizes;
  std::vector<ChaseBody> bodies = {ChaseBody::Rigidbody, ChaseBody::NavMeshAgent};
  std::string layoutPath = ARENA_CHASE_LAYOUT;
  bool check = false;
  bool probe = false;
  ChaseOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) throw std::invalid_argument(a + " needs a value");
      return argv[++i];
    };
    try {
      if (a == "--enemies") {
        const std::string v = value();
        size_t used = 0;
        const int n = std::stoi(v, &used);
        if (used != v.size() || n < 1 || n > kMaxEnemies)
          return Usage(("--enemies takes 1 to " + std::to_string(kMaxEnemies)).c_str());
        sizes.push_back(n);
      } else if (a == "--body") {
        const std::string v = value();
        if (v == "rigidbody") bodies = {ChaseBody::Rigidbody};
        else if (v == "navmeshagent") bodies = {ChaseBody::NavMeshAgent};
        else if (v == "all") bodies = {ChaseBody::Rigidbody, ChaseBody::NavMeshAgent};
        else return Usage("--body is rigidbody, navmeshagent or all");
      } else if (a == "--layout") {
        layoutPath = value();
      } else if (a == "--profile") {
        options.profile = true;
      } else if (a == "--probe") {
        probe = true;
      } else if (a == "--check") {
        check = true;
      } else if (a == "--json") {
        // The output is JSON lines already.
      } else if (a == "--help" || a == "-h") {
        return Usage(nullptr);
      } else {
        return Usage(("unknown option " + a).c_str());
      }
    } catch (const std::exception& e) {
      return Usage(e.what());
    }
  }
  if (sizes.empty()) sizes = {50, 100, 300, 1000};

  try {
    const ArenaLayout layout = ArenaLayout::Load(layoutPath);
    if (check) return Check(layout);
    // A layout off its rules would measure another workload.
    if (std::vector<std::string> bad = layout.Check(kMaxEnemies); !bad.empty()) {
      for (const std::string& b : bad) std::fprintf(stderr, "layout: %s\n", b.c_str());
      return 1;
    }
    bool sane = true;
    for (ChaseBody body : bodies)
      for (int n : sizes) {
        if (probe) {
          const MachineProbe m = MachineProbe::Measure();
          std::printf("%s\n", m.Json().c_str());
          std::fprintf(stderr, "machine: arithmetic loop %.1f ms, loads from beyond L2 %.1f ns each\n", m.aluMs, m.loadNs);
        }
        const ChaseResult r = RunChase(layout, n, body, options);
        std::printf("%s\n", r.Json().c_str());
        std::fflush(stdout);
        std::fprintf(stderr, "%s\n", r.Summary().c_str());
        sane = sane && r.Sane();
      }
    return sane ? 0 : 2;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "arena_chase: %s\n", e.what());
    return 1;
  }
}
