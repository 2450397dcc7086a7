// A headless runtime with the real drawing screen in front of a main camera, scripted touches, a recording HUD
// and, when a test asks, a level loop with a chosen level and a player control holding a kept monster.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Version.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Renderer.h"
#include "game/common/ShopItemKeys.h"
#include "game/drawing/CharacterMaker.h"
#include "game/drawing/DrawManager.h"
#include "game/drawing/DrawZoneUIController.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/drawing/DrawingScene.h"
#include "game/drawing/IDrawingHud.h"
#include "game/drawing/IDrawnFighter.h"
#include "game/drawing/IMonsterHost.h"
#include "game/drawing/MonsterBodyPart.h"
#include "game/drawing/RiggingManager.h"
#include "game/drawing/WeaponMaker.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelView.h"
#include "game/studio/PrefKeys.h"
#include "tests/support/DrawingRoom.h"
#include "tests/support/HeadlessWorld.h"

// Records what the drawing flow asks of the HUD.
class RecordingHud : public engine::Behaviour, public IDrawingHud {
 public:
  float fill = 1.f;
  int riggingPhaseCalls = 0;
  bool movedAway = false;
  void SetTintFill(float current, float max) override { fill = current / max; }
  void ResetTintFill() override { fill = 1.f; }
  void OnRiggingPhase() override { ++riggingPhaseCalls; }
  void OnCharacterDrawn() override {}
  void HideTintLimitPanel() override {}
  void HideLevelText(float) override {}
  bool IsDrawZoneMovedAway() const override { return movedAway; }
};

// A player control holding the modelling-zone fighter and, optionally, a monster kept from the last level.
class TestMonsterHost : public engine::Behaviour, public IMonsterHost {
 public:
  engine::Ref<engine::GameObject> current, ground, previous;
  std::vector<bool> sent;  // reusePrevious of each SendCharacter
  engine::GameObject* CurrentDefender() const override { return current.get(); }
  engine::GameObject* CurrentGroundDefender() const override { return ground.get(); }
  engine::GameObject* PreviousDefender() const override { return previous.get(); }
  void SetCurrentDefender(engine::GameObject* f) override { current = f; }
  void ForgetPreviousDefender() override { previous = nullptr; }
  void SendCharacter(bool reusePrevious) override { sent.push_back(reusePrevious); }
};

inline const std::string kDrawingContentDir = kShippedContentDir;

struct DrawingTestWorld : HeadlessWorld {
  static constexpr float kDt = 1.f / 60.f;
  engine::Camera* camera = nullptr;
  engine::GameObject* screen = nullptr;
  DrawManager* dm = nullptr;
  RecordingHud* hud = nullptr;

  struct Options {
    DrawMode mode = DrawMode::RIGGING;
    int shownLevel = 1;
    bool levelLoop = false;  // a GameManager with one level
    bool drawCharacter = true;
    bool drawWeapon = false;
    bool keptMonster = false;  // a player control holding a monster from the last level
    bool keptMonsterHasWeapon = false;
    std::string offscreenShots;  // not empty: render offscreen, screenshots into this folder
    std::vector<std::string> unlocked;  // shop items unlocked before the screen starts
  };
  engine::Renderer* renderer = nullptr;

  DrawingTestWorld() : DrawingTestWorld(Options{}) {}
  explicit DrawingTestWorld(Options o) : HeadlessWorld(HeadlessWorld::Options{.headless = o.offscreenShots.empty()}) {
    if (!o.offscreenShots.empty()) {
      engine::RendererOptions render;
      render.offscreen = true;
      render.screenshotsDir = o.offscreenShots;
      renderer = engine::Renderer::Install(*rt, render);
    }
    engine::Prefs::SetInt(PrefKeys::CurrentFakeLevel, o.shownLevel);
    DrawManager::statics().currentDrawMode = o.mode;
    for (const auto& item : o.unlocked) ShopItemKeys::UnlockItem(item);

    camera = DrawingRoom::CreateCamera();

    hud = engine::GameObject::Create("HUD")->AddComponent<RecordingHud>();
    if (o.levelLoop) MakeLevelLoop(o);
    if (o.keptMonster) MakeHost(o);

    screen = DrawingRoom::CreateScreen();
    dm = screen->GetComponent<DrawManager>();
    if (host) host->current = dm->modelContainer->GetChild(0)->gameObject();
    Step(kEntryFrames);
  }
  // The drawing zone's slide in (0.5 s) and a frame: no stroke starts while it moves.
  static constexpr int kEntryFrames = 41;


  TestMonsterHost* host = nullptr;
  engine::GameObject* keptMonster = nullptr;

  void MakeLevelLoop(const Options& o) {
    engine::Prefs::SetString(PrefKeys::LevelIndexPatched(engine::kApplicationVersion), "Yes");
    engine::GameObject* level = engine::GameObject::Create("LevelTemplate");
    level->SetActive(false);
    auto* view = level->AddComponent<LevelView>();
    view->drawCharacter = o.drawCharacter;
    view->drawWeapon = o.drawWeapon;
    engine::GameObject* gmGo = engine::GameObject::Create("GameManager");
    gmGo->SetActive(false);
    auto* gm = gmGo->AddComponent<GameManager>();
    gm->levels.emplace_back(view);
    gmGo->SetActive(true);
  }

  void MakeHost(const Options& o) {
    host = engine::GameObject::Create("CharacterManager")->AddComponent<TestMonsterHost>();
    keptMonster = engine::Instantiate(engine::Resources::LoadTemplate("prefabs/drawing/Fighter"));
    keptMonster->setName("Kept Fighter");
    keptMonster->SetActive(true);
    keptMonster->transform()->setPosition({500.f, 500.f, 500.f});
    if (o.keptMonsterHasWeapon) {
      engine::GameObject* weapon = engine::GameObject::Create("Old Weapon", keptMonster->transform());
      DrawingScene::FighterOf(keptMonster)->SetWeapon(weapon);
    }
    host->previous = keptMonster;
  }

  void Step(int frames = 1) { rt->Run(frames, kDt); }
  // Runs the scripted input to its end, then one more frame.
  void Play() {
    for (int i = 0; i < 100000 && !input.idle(); ++i) Step();
    Step();
  }

  // Screen pixels of a world point on the body drawing plane.
  engine::Vector2 Px(float x, float y, float z = 0.f) const {
    engine::Vector3 s = camera->WorldToScreenPoint({x, y, z});
    return {s.x, s.y};
  }
  // A stroke through world points of the drawing plane, one frame per point, held `hold` frames at the end.
  void Stroke(const std::vector<engine::Vector2>& worldPoints) {
    std::vector<engine::Vector2> px;
    for (auto& p : worldPoints) px.push_back(Px(p.x, p.y));
    input.Stroke(px);
    Play();
  }
  // A straight stroke from a to b in `n` moves.
  void Line(engine::Vector2 a, engine::Vector2 b, int n = 12) {
    std::vector<engine::Vector2> pts;
    for (int i = 0; i <= n; ++i) pts.push_back(a + (b - a) * (static_cast<float>(i) / static_cast<float>(n)));
    Stroke(pts);
  }

  engine::GameObject* Find(const std::string& path) const {
    engine::Transform* t = screen->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
  }
  void Press(const std::string& path) const {
    if (engine::GameObject* go = Find(path))
      if (auto* b = go->GetComponent<engine::Button>()) b->Press();
  }
  // What the instruction line says now.
  std::string Instruction() const {
    auto* t = dm->drawZoneUIController ? dm->drawZoneUIController->drawInstructions.get() : nullptr;
    return t ? t->text : std::string();
  }
  bool Shown(const std::string& path) const {
    engine::GameObject* go = Find(path);
    return go && go->activeSelf();
  }
  CharacterMaker& maker() const { return *dm->characterMaker; }
  RiggingManager& rigging() const { return *dm->riggingManager; }
  WeaponMaker& weapons() const { return *dm->weaponMaker; }
  std::vector<MonsterBodyPart*> parts() const { return maker().GetMonsterParts(); }
  engine::GameObject* fighter() const { return DrawingScene::CurrentMonster(); }
};
