// Rendering costs of a play frame at 540 x 960: 300 lit meshes, 20 particle systems and a 40-element HUD.
// BM_BuildFrameLists is the CPU side alone (culling, sorting, camera-facing geometry, HUD recording);
// BM_OffscreenFrame is the whole frame on this machine's GL (llvmpipe without a GPU), with fps as a counter.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Draw2D.h"
#include "engine/render/DrawList.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"

using namespace engine;

namespace {

// Builds one fixed play scene and times drawing it in two ways. Without a GPU, BM_BuildFrameLists
// calls DrawListBuilder on the scene's camera directly; with one, BM_OffscreenFrame drives the
// installed Renderer. Both record the HUD anew in each iteration through the shared Draw2D, which
// has to be cleared first. The runtime is stepped only while PlayScene is constructed, so the
// timed loops do not advance the simulation.
struct PlayScene {
  std::unique_ptr<Runtime> rt;
  Camera* camera = nullptr;
  // Stays null in a headless scene. The constructor carries on whatever Install returns, so a
  // caller that draws must check this first.
  Renderer* renderer = nullptr;

  explicit PlayScene(bool gpu) {
    RuntimeOptions o;
    o.headless = !gpu;
    o.seed = 7;
    rt = std::make_unique<Runtime>(o);
    if (gpu) {
      RendererOptions ro;
      ro.offscreen = true;
      renderer = Renderer::Install(*rt, ro);
    }
    GameObject* cg = GameObject::Create("Main Camera");
    cg->setTag("MainCamera");
    cg->transform()->setPosition({0, 14, -16});
    // Looks down at about 35 degrees: 14 units of drop over 20 units of depth.
    cg->transform()->LookAt(Vector3(0, 0, 4));
    camera = cg->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::Gradient;
    GameObject::Create("Sun")->AddComponent<Light>()->transform()->setForward(Vector3(0.45f, -0.8f, 0.4f));

    const PrimitiveType kinds[] = {PrimitiveType::Capsule, PrimitiveType::Sphere, PrimitiveType::Cube,
                                   PrimitiveType::Cylinder};
    std::vector<MaterialPtr> mats;
    for (int i = 0; i < 8; ++i)
      mats.push_back(std::make_shared<Material>(ShaderKind::LitFlat, Color::HSVToRGB(i / 8.f, 0.6f, 0.95f)));
    // A grid of 20 columns and 15 rows, x from -9.5 to 9.5 and z from -4 to 12.8. As 8 is a
    // multiple of 4, each material always meets the same primitive, which makes 8 mesh and
    // material pairs, not 32. Every third object has a blob shadow, 100 in all.
    for (int i = 0; i < 300; ++i) {
      GameObject* go = GameObject::Create("Mesh");
      go->transform()->setPosition({static_cast<float>(i % 20) - 9.5f, 0.5f, static_cast<float>(i / 20) * 1.2f - 4.f});
      go->transform()->setLocalScale({0.6f, 0.6f, 0.6f});
      go->AddComponent<MeshFilter>()->sharedMesh = Primitives::Get(kinds[i % 4]);
      go->AddComponent<MeshRenderer>()->setSharedMaterial(mats[static_cast<size_t>(i) % mats.size()]);
      if (i % 3 == 0) go->AddComponent<BlobShadow>();
    }
    // Five columns by four rows, standing among the meshes.
    for (int i = 0; i < 20; ++i) {
      GameObject* go = GameObject::Create("Fx");
      go->transform()->setPosition({static_cast<float>(i % 5) * 4.f - 8.f, 1.f, static_cast<float>(i / 5) * 4.f});
      go->transform()->setEulerAngles({-90, 0, 0});
      auto* ps = go->AddComponent<ParticleSystem>();
      ps->rateOverTime = 40;
      ps->startLifetime = 1.2f;
      ps->startSize = 0.3f;
      ps->startSpeed = ParticleRange(1, 3);
      ps->gravityModifier = 0.3f;
      ps->startColors = {Color::red(), Color::yellow(), Color::green()};
      ps->sprite = i % 2 ? ParticleSprite::Square : ParticleSprite::SoftCircle;
    }
    // 90 steps of 1/60 s are 1.5 s, longer than the 1.2 s lifetime, so the oldest particles have
    // already died. At 40 per second that leaves about 48 per system, or 960 in all. Raise the
    // step count if the lifetime grows.
    rt->Run(90, 1.f / 60);  // particles reach their steady count
  }
};

// The HUD of a play screen: bars, buttons, icons and texts, 40 elements.
void RecordHud() {
  // Only adds to the shared Draw2D and never clears it; that is left to the caller.
  Draw2D& d = Draw2D::Get();
  TextStyle big;
  big.size = 48;
  big.outlineWidth = 3;
  TextStyle small;
  small.size = 26;
  // Ten slots 52 apart: the last starts at x = 488 and ends at 534, inside the 540 wide screen.
  // Each icon sits 4 units in from its slot's edge.
  for (int i = 0; i < 10; ++i) {
    Paint p{Color(0.1f, 0.1f, 0.2f, 0.6f)};
    p.cornerRadius = 12;
    d.Shape(SpriteShape::RoundedRect, Rect(20.f + i * 52.f, 20, 46, 46), p);
    Paint icon{Color::HSVToRGB(i / 10.f, 0.6f, 1)};
    icon.outlineWidth = 2;
    // Picks shapes by enum value, 4, 6 and so on up to 22, so reordering or shortening SpriteShape
    // changes what is drawn here.
    d.Shape(static_cast<SpriteShape>(4 + i * 2), Rect(24.f + i * 52.f, 24, 38, 38), icon);
  }
  for (int i = 0; i < 10; ++i) {
    Paint bar{Color(0.9f, 0.2f, 0.2f)};
    // Fill amounts run from 0.1 to 1, so partly filled bars are covered as well as a full one.
    bar.fill = {FillMethod::Horizontal, 0.1f * static_cast<float>(i + 1), 0};
    d.Shape(SpriteShape::Rect, Rect(30.f + (i % 5) * 100.f, 600.f + (i / 5) * 20.f, 80, 10), bar);
    d.Text(std::to_string(100 * i), Rect(30.f + (i % 5) * 100.f, 630.f + (i / 5) * 30.f, 80, 26), small);
  }
  d.Text("LEVEL 007", Rect(0, 840, 540, 80), big);
  d.Text("Wave 3 / 5", Rect(0, 790, 540, 40), small);
  d.Text("1250", Rect(380, 900, 140, 50), big);
  Paint ink{Color(0.3f, 0.7f, 1)};
  ink.fill = {FillMethod::Radial360, 0.6f, 2};
  for (int i = 0; i < 7; ++i) d.Shape(SpriteShape::Circle, Rect(20.f + i * 70.f, 700, 50, 50), ink);
}

void BM_BuildFrameLists(benchmark::State& state) {
  PlayScene scene(false);
  FrameDrawList list;
  for (auto _ : state) {
    DrawListBuilder::Build(*scene.camera, list);
    // Without this the HUD of each iteration would pile on the last, and both the timing and
    // hudItems would depend on the iteration count.
    Draw2D::Get().Clear();
    RecordHud();
    benchmark::DoNotOptimize(list.vertices.data());
  }
  // The counters describe the last iteration's lists, which is why list is declared outside the
  // loop.
  state.counters["meshes"] = static_cast<double>(list.opaque.size());
  state.counters["vertices"] = static_cast<double>(list.vertices.size());
  state.counters["hudItems"] = static_cast<double>(Draw2D::Get().items().size());
}
BENCHMARK(BM_BuildFrameLists)->Unit(benchmark::kMicrosecond);

void BM_OffscreenFrame(benchmark::State& state) {
  PlayScene scene(true);
  if (!scene.renderer) {
    state.SkipWithError("no OpenGL 3.3 context on this machine");
    return;
  }
  for (auto _ : state) {
    Draw2D::Get().Clear();
    RecordHud();
    scene.renderer->RenderFrame();
    // Finish is inside the timed loop, so its cost counts towards the frame.
    scene.renderer->Finish();
  }
  // kIsRate divides the iterations by the elapsed time: 200 frames in 4 s show as 50.
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
// Real time makes fps a wall-clock rate; the main thread's CPU time would miss waiting and work
// done on other threads.
BENCHMARK(BM_OffscreenFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
