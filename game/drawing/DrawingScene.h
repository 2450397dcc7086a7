// Lookups the drawing room shares: the scene's monster and its attach points, the player control and HUD when
// the scene has them, the level's drawing settings and the database settings.
#pragma once
#include <string>

#include "engine/math/Bounds.h"

namespace engine {
class GameObject;
class Mesh;
class MeshCollider;
class TubeRenderer;
}  // namespace engine
class IDrawingHud;
class IDrawnFighter;
class IMonsterHost;
class IPlayJoystick;
class MonsterBodyPart;

struct DrawingScene {
  static constexpr int kTorsoPoint = 1;

  static IMonsterHost* Host();
  static IDrawingHud* Hud();
  static IPlayJoystick* Joystick();
  // The fighter the monster is drawn on: the player control's, else the fighter under the draw manager's
  // model container.
  static engine::GameObject* CurrentMonster();
  static engine::GameObject* CurrentGroundMonster();
  static engine::GameObject* PreviousMonster();
  static IDrawnFighter* FighterOf(engine::GameObject* monster);
  // Makes the part a child of the current monster's attach point `index`, keeping its world placement.
  // False (and an error) when the monster or the point is missing.
  static bool AttachToPoint(MonsterBodyPart* part, int index);
  // The same on a fighter already looked up (finding the monster walks the whole scene).
  static bool AttachToPoint(MonsterBodyPart* part, int index, IDrawnFighter* fighter);

  static bool LevelDrawsCharacter();  // true without a level
  static bool LevelDrawsWeapon();     // false without a level

  static bool CheckRemoteSetting(const std::string& name, const std::string& value);
  static int GetIntRemoteSetting(const std::string& name, int defaultValue);
  static bool SendAnalyticsEvents();

  // World box of what the monster itself draws (drawn parts and weapons excluded); its position when nothing.
  static engine::Bounds RenderedBounds(engine::GameObject* monster);
  static int MainCharacterLayer();
  // A mesh collider on `go` built from `mesh` (a tube's mesh), in the world at once.
  static engine::MeshCollider* AddMeshCollider(engine::GameObject* go, const engine::Mesh& mesh, bool convex);
  // The same for a drawn tube, from a coarse copy of it: points thinned to about half a radius apart and six
  // sides with their corners on the round surface, about a tenth of the drawn tube's triangles.
  static engine::MeshCollider* AddTubeCollider(engine::GameObject* go, const engine::TubeRenderer& tube, bool convex);
};
