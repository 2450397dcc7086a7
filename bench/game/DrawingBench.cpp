// Drawing-room timings on the real drawing screen in a headless runtime: a finished 600-point stroke made into a
// capped tube body part (target 1 ms) and the automatic rigging of a 30-part monster (target 2 ms).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/tube/TubeRenderer.h"
#include "game/drawing/CharacterMaker.h"
#include "game/drawing/DrawManager.h"
#include "game/drawing/DrawingScene.h"
#include "game/drawing/MonsterBodyPart.h"
#include "game/drawing/RiggingManager.h"
#include "tests/support/DrawingRoom.h"
#include "tests/support/HeadlessWorld.h"

using namespace engine;

namespace {

constexpr float kDt = 1.f / 60.f;

// The drawing room in a world of its own, in the given draw mode.
struct DrawingBenchRoom : HeadlessWorld {
  Camera* camera = nullptr;
  DrawManager* dm = nullptr;

  explicit DrawingBenchRoom(DrawMode mode) {
    DrawManager::statics().currentDrawMode = mode;
    const DrawingRoom room = DrawingRoom::Build();
    camera = room.camera;
    dm = room.dm;
    if (!dm) return;
    rt->Step(kDt);
  }

  // The drawing screen loaded with its makers (false: the content and this program disagree).
  bool ok() const { return dm && dm->characterMaker && dm->riggingManager; }

  CharacterMaker& maker() const { return *dm->characterMaker; }
  RiggingManager& rigging() const { return *dm->riggingManager; }

  // A stroke line through world points of the body drawing plane, placed as a stroke start places it (at the
  // first point, under the camera, in the camera's rotation, points in the line's own space).
  LineRenderer* MakeStroke(const std::vector<Vector3>& world) {
    Transform* camT = camera->transform();
    GameObject* line = dm->linePrefab ? Instantiate(dm->linePrefab.get(), world.front(), camT->rotation(), camT)
                                      : GameObject::Create("Line", camT);
    line->SetActive(true);
    line->transform()->SetPositionAndRotation(world.front(), camT->rotation());
    LineRenderer* lr = line->GetComponent<LineRenderer>();
    if (!lr) lr = line->AddComponent<LineRenderer>();
    lr->useWorldSpace = false;
    lr->setPositionCount(static_cast<int>(world.size()));
    for (size_t i = 0; i < world.size(); ++i)
      lr->SetPosition(static_cast<int>(i), line->transform()->InverseTransformPoint(world[i]));
    return lr;
  }

  // The stroke end: the finished line becomes a body part (the stroke capture's hand-over).
  void EndStroke(LineRenderer* lr, float ink) {
    maker().AddCharacterPart(lr, dm->state().currentSelectedMaterial, dm->bodyMakingContainer.get(), ink);
  }

  void ClearParts() {
    for (MonsterBodyPart* p : maker().GetMonsterParts()) Destroy(p->gameObject());
    maker().SetMonsterParts({});
    rt->Step(kDt);
  }
};

// Ink of a polyline at the game's rate (2 per unit of travel in x and y).
float InkOf(const std::vector<Vector3>& pts, float inkPerNode) {
  float ink = 0.f;
  for (size_t i = 1; i < pts.size(); ++i)
    ink += std::hypot(pts[i].x - pts[i - 1].x, pts[i].y - pts[i - 1].y) * inkPerNode;
  return ink;
}

// A looping 600-point scribble about 0.6 wide on the drawing plane, points 6 mm apart on average: more than
// the minimum point distance, well inside the body ink.
std::vector<Vector3> Scribble(int n) {
  std::vector<Vector3> p;
  p.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(n - 1);
    const float a = t * 6.2831853f * 3.f;
    p.emplace_back(-0.3f + 0.6f * t + 0.08f * std::cos(a), 1.2f + 0.25f * std::sin(a * 0.5f) + 0.08f * std::sin(a),
                   0.f);
  }
  return p;
}

std::vector<Vector3> Segment(Vector3 a, Vector3 b, int n) {
  std::vector<Vector3> p;
  for (int i = 0; i < n; ++i) p.push_back(Vector3::Lerp(a, b, static_cast<float>(i) / static_cast<float>(n - 1)));
  return p;
}

// ------------------------------------------------------------------ a 600-point stroke becomes a part

// Timed: the stroke end alone (tube mesh with caps, end spheres, own materials). The parts are cleared every
// kBatch strokes, so a drawing holds up to kBatch parts, as a real one does.
void BM_Drawing_StrokeToTubePart(benchmark::State& state) {
  constexpr int kBatch = 20;
  DrawingBenchRoom room(DrawMode::FREE);
  if (!room.ok()) return state.SkipWithError("no drawing screen");
  const std::vector<Vector3> pts = Scribble(static_cast<int>(state.range(0)));
  LineRenderer* stroke = room.MakeStroke(pts);
  const float ink = InkOf(pts, room.dm->inkPerNode);
  room.EndStroke(stroke, ink);
  state.counters["tube_vertices"] =
      static_cast<double>(room.maker().GetMonsterParts().back()->tube()->mesh()->vertexCount());
  room.ClearParts();
  int made = 0;
  for (auto _ : state) {
    room.EndStroke(stroke, ink);
    if (++made == kBatch) {
      state.PauseTiming();
      room.ClearParts();
      made = 0;
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_Drawing_StrokeToTubePart)->Arg(600)->Unit(benchmark::kMicrosecond);

// Timed: the stroke end and the two frames after it, in which the part gets its mesh collider and the drawing
// its bounds (the routine one frame later) and the physics world takes the collider in (the next fixed step;
// two frames of 1/60 s always hold one). Compare with two BM_Drawing_IdleFrame.
void BM_Drawing_StrokeToTubePartAndCollider(benchmark::State& state) {
  constexpr int kBatch = 20;
  DrawingBenchRoom room(DrawMode::FREE);
  if (!room.ok()) return state.SkipWithError("no drawing screen");
  const std::vector<Vector3> pts = Scribble(static_cast<int>(state.range(0)));
  LineRenderer* stroke = room.MakeStroke(pts);
  const float ink = InkOf(pts, room.dm->inkPerNode);
  int made = 0;
  for (auto _ : state) {
    room.EndStroke(stroke, ink);
    room.rt->Step(kDt);
    room.rt->Step(kDt);
    if (++made == kBatch) {
      state.PauseTiming();
      room.ClearParts();
      made = 0;
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_Drawing_StrokeToTubePartAndCollider)->Arg(600)->Unit(benchmark::kMicrosecond);

void BM_Drawing_IdleFrame(benchmark::State& state) {
  DrawingBenchRoom room(DrawMode::FREE);
  if (!room.ok()) return state.SkipWithError("no drawing screen");
  for (auto _ : state) room.rt->Step(kDt);
}
BENCHMARK(BM_Drawing_IdleFrame)->Unit(benchmark::kMicrosecond);

// ------------------------------------------------------------------ automatic rigging of 30 parts

// A 30-part monster: a body stroke first, 4 legs below, 6 arms on each side, 13 marks on the torso (eyes,
// horns, spikes). Every stroke has 60 points.
struct RigRoom {
  DrawingBenchRoom room{DrawMode::FREE};
  std::vector<MonsterBodyPart*> parts;

  RigRoom() {
    if (!room.ok()) return;
    constexpr int n = 60;
    std::vector<std::vector<Vector3>> strokes;
    strokes.push_back(Segment({0.f, 1.5f, 0.f}, {0.f, 1.0f, 0.f}, n));
    for (float x : {-0.2f, -0.1f, 0.1f, 0.2f}) strokes.push_back(Segment({x, 0.9f, 0.f}, {x * 1.2f, 0.45f, 0.f}, n));
    for (int i = 0; i < 6; ++i) {
      const float y = 1.1f + 0.07f * static_cast<float>(i);
      strokes.push_back(Segment({0.12f, y, 0.f}, {0.45f, y - 0.05f, 0.f}, n));
      strokes.push_back(Segment({-0.12f, y, 0.f}, {-0.45f, y - 0.05f, 0.f}, n));
    }
    for (int i = 0; i < 13; ++i) {
      const float x = -0.06f + 0.01f * static_cast<float>(i);
      const float y = 1.02f + 0.05f * static_cast<float>(i);
      strokes.push_back(Segment({x, y, 0.f}, {x + 0.02f, y + 0.03f, 0.f}, n));
    }
    for (const auto& s : strokes) {
      LineRenderer* lr = room.MakeStroke(s);
      room.EndStroke(lr, InkOf(s, room.dm->inkPerNode));
      Destroy(lr->gameObject());
    }
    room.rt->Step(kDt);  // bounds and mesh colliders
    room.rt->Step(kDt);
    parts = room.maker().GetMonsterParts();
  }

  // Rigs once and tells whether every part went where the drawing says: 4 legs, 12 arms, the rest on the torso.
  bool RigsAsDrawn() {
    if (!room.ok()) return false;
    room.rigging().DoAutoRigging(&room.maker());
    int legs = 0, arms = 0, torso = 0;
    for (MonsterBodyPart* p : parts) {
      legs += p->bodyPart == BodyPart::LEFT_LEG || p->bodyPart == BodyPart::RIGHT_LEG;
      arms += p->bodyPart == BodyPart::LEFT_ARM || p->bodyPart == BodyPart::RIGHT_ARM;
      torso += p->bodyPart == BodyPart::NONE;
    }
    return parts.size() == 30 && legs == 4 && arms == 12 && torso == 14;
  }

  // Undoes a rigging as a new level would start it: the parts back in the drawing unrigged with their mesh
  // colliders, the reference spheres gone (they stay in the scene until it reloads).
  void Reset() {
    Transform* container = room.dm->bodyMakingContainer.get();
    for (MonsterBodyPart* p : parts) {
      p->transform()->SetParent(container, true);
      p->bodyPart = BodyPart::NONE;
    }
    for (SphereCollider* c : GameObject::FindObjectsOfType<SphereCollider>(true))
      if (c->gameObject()->name() == "Reference Sphere") Destroy(c->gameObject());
    room.rigging().alreadyRigged = false;
    room.rt->Step(kDt);
    for (MonsterBodyPart* p : parts)
      if (!p->GetComponent<MeshCollider>()) DrawingScene::AddMeshCollider(p->gameObject(), *p->tube()->mesh(), false);
    // Two frames: the physics world builds the colliders in a fixed step, as it has long done in a real drawing.
    room.rt->Step(kDt);
    room.rt->Step(kDt);
  }
};

// Timed: DoAutoRigging alone, with manual timing so that the reset between runs costs nothing.
void BM_Drawing_AutoRig30(benchmark::State& state) {
  RigRoom r;
  if (!r.RigsAsDrawn()) return state.SkipWithError("the 30-part monster did not rig as drawn");
  r.Reset();
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    r.room.rigging().DoAutoRigging(&r.room.maker());
    const auto t1 = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    r.Reset();
  }
  state.counters["parts"] = static_cast<double>(r.parts.size());
}
BENCHMARK(BM_Drawing_AutoRig30)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Runs the automatic rigging from Update, where the rig button's press runs it in the game: the mesh colliders
// it destroys go at the end of that frame, before the physics world would take the moved parts in again.
class RigInUpdate : public Behaviour {
 public:
  RiggingManager* rigging = nullptr;
  CharacterMaker* maker = nullptr;
  bool armed = false;
  void Update() override {
    if (!armed) return;
    armed = false;
    rigging->DoAutoRigging(maker);
  }
};

// Timed: the frame that rigs from Update and the frame after it (the reference spheres reach the physics
// world there). Compare with two BM_Drawing_IdleFrame.
void BM_Drawing_AutoRig30InFrame(benchmark::State& state) {
  RigRoom r;
  if (!r.RigsAsDrawn()) return state.SkipWithError("the 30-part monster did not rig as drawn");
  auto* trigger = GameObject::Create("Rig Trigger")->AddComponent<RigInUpdate>();
  trigger->rigging = &r.room.rigging();
  trigger->maker = &r.room.maker();
  r.Reset();
  for (auto _ : state) {
    trigger->armed = true;
    const auto t0 = std::chrono::steady_clock::now();
    r.room.rt->Step(kDt);
    r.room.rt->Step(kDt);
    const auto t1 = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    r.Reset();
  }
}
BENCHMARK(BM_Drawing_AutoRig30InFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_Drawing_IdleFrameWith30Parts(benchmark::State& state) {
  RigRoom r;
  if (!r.room.ok()) return state.SkipWithError("no drawing screen");
  for (auto _ : state) r.room.rt->Step(kDt);
}
BENCHMARK(BM_Drawing_IdleFrameWith30Parts)->Unit(benchmark::kMicrosecond);

}  // namespace
