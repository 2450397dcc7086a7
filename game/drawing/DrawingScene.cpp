/*
 * Finds what the drawing code works on and fits drawn parts to it. Nothing is cached: each lookup
 * searches again, so code that needs a result repeatedly should keep it for the task at hand.
 * Attaching goes from the current monster to its fighter, then to one of the fighter's attach
 * points. Level and remote settings fall back to a default when their manager is absent. Tube
 * colliders are built as a coarse mesh first and then go through the same AddMeshCollider as any
 * other mesh.
 */
#include "game/drawing/DrawingScene.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/MeshCollider.h"
#include <cmath>
#include <algorithm>
#include "engine/tube/TubeRenderer.h"
#include "engine/tube/TubeMesh.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderable.h"
#include "game/drawing/DrawManager.h"
#include "game/drawing/DrawPoint.h"
#include "game/drawing/IDrawingHud.h"
#include "game/drawing/IDrawnFighter.h"
#include "game/drawing/IMonsterHost.h"
#include "game/drawing/IPlayJoystick.h"
#include "game/drawing/MonsterBodyPart.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelView.h"
#include "game/services/GameSettings.h"
#include "game/services/ServicesManager.h"
#include "game/studio/DbManager.h"

using namespace engine;

IMonsterHost* DrawingScene::Host() { return GameObject::FindObjectOfType<IMonsterHost>(true); }
IDrawingHud* DrawingScene::Hud() { return GameObject::FindObjectOfType<IDrawingHud>(true); }
IPlayJoystick* DrawingScene::Joystick() { return GameObject::FindObjectOfType<IPlayJoystick>(true); }

GameObject* DrawingScene::CurrentMonster() {
  // A host's answer is final, even when it is null; the model container is searched only in a
  // scene without a host.
  if (IMonsterHost* host = Host()) return host->CurrentDefender();
  DrawManager* dm = DrawManager::get();
  if (!dm || !dm->modelContainer) return nullptr;
  auto* fighter = dm->modelContainer->gameObject()->GetComponentInChildren<IDrawnFighter>(true);
  // IDrawnFighter is an interface, so the cast crosses over to the Component side to reach the
  // game object. A null fighter casts to null.
  auto* component = dynamic_cast<Component*>(fighter);
  return component ? component->gameObject() : nullptr;
}

GameObject* DrawingScene::CurrentGroundMonster() {
  IMonsterHost* host = Host();
  return host ? host->CurrentGroundDefender() : nullptr;
}

GameObject* DrawingScene::PreviousMonster() {
  IMonsterHost* host = Host();
  return host ? host->PreviousDefender() : nullptr;
}

IDrawnFighter* DrawingScene::FighterOf(GameObject* monster) {
  return monster ? monster->GetComponentInChildren<IDrawnFighter>(true) : nullptr;
}

bool DrawingScene::AttachToPoint(MonsterBodyPart* part, int index) {
  if (!part) return false;
  // A missing monster ends up as a null fighter, which the overload below reports as an error.
  return AttachToPoint(part, index, FighterOf(CurrentMonster()));
}

bool DrawingScene::AttachToPoint(MonsterBodyPart* part, int index, IDrawnFighter* fighter) {
  if (!part) return false;
  if (!fighter) {
    Debug::LogError("(Zelvo) No monster to attach the drawn parts to");
    return false;
  }
  const auto& points = fighter->GetAttachPoints();
  // The sign is checked before the cast to size_t, where -1 would turn into a huge index. With
  // three points 0 to 2 are valid, and an empty slot among them is refused too.
  if (index < 0 || index >= static_cast<int>(points.size()) || !points[static_cast<size_t>(index)]) {
    Debug::LogError("(Zelvo) The monster has no attach point " + std::to_string(index));
    return false;
  }
  part->transform()->SetParent(points[static_cast<size_t>(index)]->transform(), true);
  return true;
}

bool DrawingScene::LevelDrawsCharacter() {
  LevelView* level = GameManager::Level();
  return level ? level->drawCharacter : true;
}

bool DrawingScene::LevelDrawsWeapon() {
  LevelView* level = GameManager::Level();
  return level ? level->drawWeapon : false;
}

bool DrawingScene::CheckRemoteSetting(const std::string& name, const std::string& value) {
  ZelvoGames::DbManager* db = ZelvoGames::DbManager::get();
  return db && db->CheckRemoteSetting(name, value);
}

int DrawingScene::GetIntRemoteSetting(const std::string& name, int defaultValue) {
  ZelvoGames::DbManager* db = ZelvoGames::DbManager::get();
  return db ? db->GetIntRemoteSetting(name, defaultValue) : defaultValue;
}

bool DrawingScene::SendAnalyticsEvents() { return ServicesManager::GameSettings().sendAnalyticsEvents; }

Bounds DrawingScene::RenderedBounds(GameObject* monster) {
  // The monster must not be null. This zero-sized box at its position is the result when no
  // renderer counts.
  Bounds out(monster->transform()->position(), Vector3());
  bool any = false;
  monster->ForEachInHierarchy(
      [&](GameObject* go) {
        // Climbs from each object towards the monster, so anything nested below a drawn part or an
        // object named "Weapon" is left out too. The monster itself is not tested.
        for (GameObject* up = go; up && up != monster; up = up->parentObject())
          if (up->GetComponent<MonsterBodyPart>() || up->name() == "Weapon") return;
        for (auto* r : go->GetComponents<Renderable>()) {
          if (!r->isActiveAndEnabled()) continue;
          // The first box replaces the starting one instead of growing it, or the monster's
          // position would always be pulled into the result.
          if (!any) {
            out = r->bounds();
            any = true;
          } else {
            out.Encapsulate(r->bounds());
          }
        }
      },
      false);
  return out;
}

int DrawingScene::MainCharacterLayer() {
  int layer = LayerMask::NameToLayer("MainCharacter");
  // An undefined layer name comes back negative, which is no usable layer, so layer 0 stands in.
  return layer < 0 ? 0 : layer;
}

MeshCollider* DrawingScene::AddTubeCollider(GameObject* go, const TubeRenderer& tube, bool convex) {
  constexpr int kSides = 6;
  const auto& pts = tube.points;
  // A radii list shorter than the points repeats its last entry: with two radii, point 5 uses
  // radii[1]. An empty list means the one radius for the whole tube.
  auto radiusAt = [&](size_t i) { return tube.radii.empty() ? tube.radius : tube.radii[std::min(i, tube.radii.size() - 1)]; };
  std::vector<Vector3> kept;
  std::vector<float> radii;
  for (size_t i = 0; i < pts.size(); ++i) {
    // Both ends are kept whatever their distance, so the collider is as long as the tube. Keeping
    // the first point also ensures that kept.back() has something to return.
    const bool ends = i == 0 || i + 1 == pts.size();
    // Measured from the last kept point, not the previous one. At radius 0.2 the threshold is 0.1,
    // so points at 0, 0.04, 0.08, 0.12 and 0.16 leave 0, 0.12 and the end at 0.16.
    if (!ends && (pts[i] - kept.back()).magnitude() < 0.5f * radiusAt(i)) continue;
    kept.push_back(pts[i]);
    // Pushed together with the point, so radii and kept stay index for index in step for the mesh
    // build.
    radii.push_back(radiusAt(i));  // corners on the round surface
  }
  TubeSettings settings;
  settings.sides = kSides;
  settings.caps = tube.caps;
  Mesh coarse("collider");
  TubeMesh::Build(kept, radii, settings, coarse);
  return AddMeshCollider(go, coarse, convex);
}

MeshCollider* DrawingScene::AddMeshCollider(GameObject* go, const Mesh& mesh, bool convex) {
  auto* mc = go->AddComponent<MeshCollider>();
  mc->convex = convex;
  // Copied because the mesh is const; the copy can then be moved into the collider.
  std::vector<int> indices(mesh.triangles().begin(), mesh.triangles().end());
  mc->SetMesh(mesh.vertices(), std::move(indices));
  // Enabled again so that the world takes the new shape.
  mc->setEnabled(false);
  mc->setEnabled(true);
  return mc;
}
