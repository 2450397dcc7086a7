// Core costs as the scene grows: a frame of many behaviours, Instantiate of a prefab, loading a scene from JSON.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "engine/content/ContentLoader.h"
#include "engine/content/Fields.h"
#include "engine/content/ReadContext.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

using namespace engine;

namespace {
// Times the object layer with a tiny component, Ticker, whose two callbacks do just enough
// arithmetic to have a cost. Each benchmark takes its runtime from MakeRuntime. BM_Frame adds
// Tickers in code, while the other two let Tree and Node write JSON that ContentLoader turns into
// a prefab or a scene.
class Ticker : public Behaviour {
  ENGINE_COMPONENT(Ticker, Behaviour)
 public:
  float speed = 1.f;
  Ref<Transform> target;
  float acc = 0;
  void Update() override { acc += speed * Time::deltaTime(); }
  void FixedUpdate() override { acc -= 0.001f; }
};
}  // namespace
// The names here are the JSON keys Node writes for a Ticker, so rename them in both places. acc is
// not registered as a field.
ENGINE_DEFINE_COMPONENT(Ticker) { f.Field("speed", &Ticker::speed).Field("target", &Ticker::target); }

namespace {
std::unique_ptr<Runtime> MakeRuntime() {
  auto rt = std::make_unique<Runtime>(RuntimeOptions{});
  // The loader adds nothing and reports success, giving an empty scene at index 0; BM_LoadScene
  // registers its own at 1.
  rt->scenes().RegisterScene(0, "Bench", [](Scene&, std::string&) { return true; });
  rt->scenes().LoadSceneImmediate(0);
  return rt;
}

// One frame (one fixed step) with N objects of 3 behaviours each.
void BM_Frame(benchmark::State& state) {
  auto rt = MakeRuntime();
  for (int i = 0; i < state.range(0); ++i) {
    GameObject* go = GameObject::Create("o");
    for (int k = 0; k < 3; ++k) go->AddComponent<Ticker>();
  }
  // An untimed step first, so that one-off work of the first frame stays out of the measurement.
  rt->Step(0.02f);
  for (auto _ : state) rt->Step(0.02f);
  state.counters["objects"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_Frame)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

nlohmann::json Node(int i, int depth, int& budget, const std::string& ref) {
  nlohmann::json n{{"name", "n" + std::to_string(i)},
                   {"transform", {{"position", {i, 0, 1}}, {"rotation", {0, 45, 0}}}},
                   {"components", nlohmann::json::array({{{"type", "Ticker"}, {"speed", 2.5}, {"target", ref}}})}};
  nlohmann::json children = nlohmann::json::array();
  // budget is shared by the whole recursion and spent depth first, so the tree is lopsided.
  // Tree(30) gives a chain of four nodes, depths 0 to 3, whose last node has two full subtrees of
  // 13.
  for (int c = 0; c < 3 && budget > 0 && depth < 6; ++c) {
    --budget;
    children.push_back(Node(i * 3 + c + 1, depth + 1, budget, ref));
  }
  n["children"] = children;
  return n;
}

// A template of `objects` objects whose references point at `ref`.
nlohmann::json Tree(int objects, const std::string& ref = "@") {
  // The root is not charged to the budget, hence one less.
  int budget = objects - 1;
  return Node(0, 0, budget, ref);
}

void BM_Instantiate30(benchmark::State& state) {
  auto rt = MakeRuntime();
  ReadContext ctx("bench");
  auto tmpl = ContentLoader::ReadPrefab(Tree(30), ctx);
  std::vector<GameObject*> made;
  for (auto _ : state) {
    made.push_back(Instantiate(tmpl.get()));
    if (made.size() == 512) {  // pausing the clock per copy would cost more than the copy
      state.PauseTiming();
      for (GameObject* g : made) rt->DestroyNow(g);
      made.clear();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_Instantiate30)->Unit(benchmark::kMicrosecond);

void BM_LoadScene(benchmark::State& state) {
  auto rt = MakeRuntime();
  nlohmann::json scene{{"index", 1}, {"name", "Big"}, {"roots", nlohmann::json::array()}};
  int per = 50;
  // The division truncates, so keep the argument a multiple of 50: 500 gives 10 roots of 50
  // objects.
  for (int r = 0; r < state.range(0) / per; ++r) scene["roots"].push_back(Tree(per, "@first"));
  scene["roots"][0]["name"] = "first";
  const std::string text = scene.dump();
  // text is captured by reference and parsed on each load, so it must outlive the loop below.
  rt->scenes().RegisterScene(1, "Big", [&text](Scene& s, std::string&) {
    ReadContext ctx("bench.json");
    ContentLoader::ReadScene(nlohmann::json::parse(text), ctx, s);
    return true;
  });
  for (auto _ : state) rt->scenes().LoadSceneImmediate(1);  // parse + build + wake, then replaced by the next
  state.counters["objects"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_LoadScene)->Arg(500)->Unit(benchmark::kMillisecond);
}  // namespace
