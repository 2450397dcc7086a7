/*
 * Moves drawn parts onto attach points by one of two routes, both ending in
 * DrawingScene::AttachToPoint. The automatic route runs once, compares part centres with small
 * boxes around the first part and the lowest one, and strips the monster's mesh colliders when
 * done. The manual route collects markers in bodyMarkers_ as they are dragged out, then attaches
 * the part each one claims. That list holds references that can go empty, which GetBodyMarkers
 * filters out.
 */
#include "game/drawing/RiggingManager.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "engine/content/Fields.h"
#include "engine/core/Debug.h"
#include "engine/core/LayerMask.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/tube/TubeRenderer.h"
#include "engine/ui/Image.h"
#include "game/drawing/BodyMarker.h"
#include "game/drawing/CharacterMaker.h"
#include "game/drawing/DrawManager.h"
#include "game/drawing/DrawingScene.h"
#include "game/drawing/IDrawingHud.h"
#include "game/drawing/IDrawnFighter.h"
#include "game/drawing/MonsterBodyPart.h"
#include "game/fx/SoundCues.h"

using namespace engine;

// The bound name ReAssignColorAlpha leads to ReAssignColorAlphaOf, the form that takes a
// GameObject.
ENGINE_DEFINE_COMPONENT(RiggingManager) {
  f.Field("drawManager", &RiggingManager::drawManager)
      .Field("headColor", &RiggingManager::headColor)
      .Field("torsoColor", &RiggingManager::torsoColor)
      .Field("armsColor", &RiggingManager::armsColor)
      .Field("legsColor", &RiggingManager::legsColor)
      .Field("characterMaker", &RiggingManager::characterMaker)
      .Field("alreadyRigged", &RiggingManager::alreadyRigged)
      .Field("tutorialPanel", &RiggingManager::tutorialPanel)
      .Method("AssignPartsToCharacter", &RiggingManager::AssignPartsToCharacter)
      .Method("ReAssignColorAlpha", &RiggingManager::ReAssignColorAlphaOf)
      .Method("ShowRiggingTutorial", &RiggingManager::ShowRiggingTutorial)
      .Method("HideRiggingTutorial", &RiggingManager::HideRiggingTutorial);
}

namespace {
void Attach(MonsterBodyPart* part, int index, BodyPart role, IDrawnFighter* fighter) {
  DrawingScene::AttachToPoint(part, index, fighter);
  part->bodyPart = role;
}
}  // namespace

Bounds RiggingManager::ReferenceBox(Vector3 position, float size) {
  GameObject* sphere = GameObject::Create("Reference Sphere");
  int ignore = LayerMask::NameToLayer("IgnoreRaycast");
  if (ignore >= 0) sphere->setLayer(ignore);
  sphere->AddComponent<MeshFilter>()->sharedMesh = Primitives::Get(PrimitiveType::Sphere);
  sphere->AddComponent<MeshRenderer>()->setEnabled(false);
  // Only its bounds are used: a trigger, so that it never pushes the monster it was measured for.
  sphere->AddComponent<SphereCollider>()->isTrigger = true;
  // Position and scale must be set before the bounds are read, since the caller gets a copy of the
  // box as it is then.
  sphere->transform()->setPosition(position);
  sphere->transform()->setLocalScale(sphere->transform()->localScale() * size);
  return sphere->GetComponent<SphereCollider>()->bounds();
}

void RiggingManager::DoAutoRigging(CharacterMaker* maker) {
  if (alreadyRigged) return;
  characterMaker = maker;
  // Set before the null test, so a call without a maker uses up the single run too.
  alreadyRigged = true;
  if (!maker) return;
  SoundCues::Fire("Rig");

  // Looked up once: finding the monster walks the whole scene, and rigging does not change it.
  GameObject* monster = DrawingScene::CurrentMonster();
  IDrawnFighter* fighter = DrawingScene::FighterOf(monster);
  std::vector<MonsterBodyPart*> parts = maker->GetMonsterParts();
  MonsterBodyPart* first = maker->GetFirstPart();
  // After this, first is null only when there are no parts, so the geometry below is skipped only
  // with nothing to sort.
  if (!first && !parts.empty()) first = parts.front();
  std::vector<MonsterBodyPart*> unsorted;
  for (MonsterBodyPart* p : parts) {
    // A part that already has a role is not sorted again but joins the torso.
    if (p->bodyPart != BodyPart::NONE)
      DrawingScene::AttachToPoint(p, kTorsoPoint, fighter);
    else if (p != first)
      unsorted.push_back(p);
  }

  if (first) {
    // A mesh collider's centre walks every vertex of its tube: take each part's once. Attaching keeps world
    // placements, so the centres hold until the no-legs drop, which may move the parts with the monster.
    std::unordered_map<MonsterBodyPart*, Vector3> centres;
    auto centre = [&centres](MonsterBodyPart* p) {
      auto it = centres.find(p);
      if (it == centres.end()) it = centres.emplace(p, p->CollidersCenter()).first;
      return it->second;
    };
    // The limits lie 0.1 either side of the first part's centre, whatever the part's own extent: a
    // centre at x = 0, y = 1 gives x limits of -0.1 and 0.1 and a lower edge at 0.9.
    const Bounds body = ReferenceBox(centre(first), kBodyReferenceSize);
    const Vector3 lb = body.min(), rt = body.max();

    // Legs: the lowest part below the body sets the height band every leg lies in.
    std::vector<std::pair<float, MonsterBodyPart*>> keyed;
    keyed.reserve(unsorted.size());
    for (MonsterBodyPart* p : unsorted) keyed.emplace_back(p->transform()->TransformPoint(centre(p)).y, p);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<MonsterBodyPart*> ordered;
    ordered.reserve(keyed.size());
    for (const auto& k : keyed) ordered.push_back(k.second);
    // With the lower edge at 0.9, a centre at y = 0.85 counts as below the body and one at 0.95
    // does not.
    auto lowest =
        std::find_if(ordered.begin(), ordered.end(), [&](MonsterBodyPart* p) { return centre(p).y < lb.y; });
    if (lowest == ordered.end()) {
      Debug::Log("No Legs");
      if (monster) {
        Transform* t = monster->transform();
        // With an upright monster the drop changes no x, so the body box measured before it still
        // serves the arm tests.
        t->setPosition(t->position() - t->up() * kNoLegsDrop);
        centres.clear();
      }
    } else {
      // The band reaches 0.075 above and below the chosen centre: for 0.3 it runs from 0.225 to
      // 0.375, so a part at 0.35 is a leg too, while one at 0.4 goes on to the arm tests.
      const Bounds legBand = ReferenceBox(centre(*lowest), kLegReferenceSize);
      const float yMin = legBand.min().y, yMax = legBand.max().y;
      // The legs are split at the middle of the maker's main bounds, not at the first part's
      // centre.
      const float bodyCenterX = maker->GetMainBounds().center.x;
      for (MonsterBodyPart* p : ordered) {
        const Vector3 c = centre(p);
        if (p == first || !(c.y > yMin && c.y < yMax)) continue;
        // Taken off the list so that a leg standing wide of the body is not claimed again as an
        // arm. The loop walks ordered, which this erase leaves alone.
        unsorted.erase(std::remove(unsorted.begin(), unsorted.end(), p), unsorted.end());
        const Bounds sphere = ReferenceBox(c, kLegReferenceSize);
        if (sphere.center.x > bodyCenterX)
          Attach(p, kLeftLegPoint, BodyPart::LEFT_LEG, fighter);
        else
          Attach(p, kRightLegPoint, BodyPart::RIGHT_LEG, fighter);
      }
    }

    // Loops over a copy because the body erases from unsorted. With the right limit at x = 0.1, a
    // centre at 0.3 is an arm and one at 0.05 stays for the torso.
    for (auto* p : std::vector<MonsterBodyPart*>(unsorted)) {
      const Vector3 c = centre(p);
      if (c.x <= rt.x) continue;
      ReferenceBox(c, kLegReferenceSize);
      Attach(p, kRightArmPoint, BodyPart::RIGHT_ARM, fighter);
      unsorted.erase(std::remove(unsorted.begin(), unsorted.end(), p), unsorted.end());
    }
    for (auto* p : std::vector<MonsterBodyPart*>(unsorted)) {
      const Vector3 c = centre(p);
      if (c.x >= lb.x) continue;
      ReferenceBox(c, kLegReferenceSize);
      Attach(p, kLeftArmPoint, BodyPart::LEFT_ARM, fighter);
      unsorted.erase(std::remove(unsorted.begin(), unsorted.end(), p), unsorted.end());
    }
    DrawingScene::AttachToPoint(first, kTorsoPoint, fighter);
  }
  // What is left lies between the two side limits and outside the leg band.
  for (MonsterBodyPart* p : unsorted) DrawingScene::AttachToPoint(p, kTorsoPoint, fighter);

  // This has to follow the sorting: CollidersCenter reads the colliders, and without them it would
  // fall back to the renderer's bounds.
  if (monster)
    for (MeshCollider* mc : monster->GetComponentsInChildren<MeshCollider>(true)) Destroy(mc);
}

void RiggingManager::CreateDragMarker(int bodyPart, Transform* parent) {
  DrawManager* dm = drawManager.get();
  GameObject* templ = dm ? dm->bodyMarkerPrefab.get() : nullptr;
  if (!templ) {
    Debug::LogError("(Zelvo) No body marker template to drag");
    return;
  }
  GameObject* go = Instantiate(templ, parent);
  go->SetActive(true);
  BodyMarker* marker = go->GetComponent<BodyMarker>();
  if (!marker) marker = go->AddComponent<BodyMarker>();
  marker->riggingManager = this;
  bodyMarkers_.emplace_back(marker);
  // The marker is put under the first finger, or under the mouse when nothing touches the screen,
  // before the drag begins.
  marker->FollowPointer(Input::touchCount() > 0 ? Input::GetTouch(0).position : Input::mousePosition());

  Color color = Color::white();
  // A role without a case here keeps white, for the image as well as for Setup.
  switch (static_cast<BodyPart>(bodyPart)) {
    case BodyPart::HEAD: color = headColor; break;
    case BodyPart::TORSO: color = torsoColor; break;
    case BodyPart::RIGHT_ARM: color = armsColor; break;
    case BodyPart::RIGHT_LEG: color = legsColor; break;
    default: break;
  }
  if (auto* image = go->GetComponent<Image>()) image->color = color;
  marker->Setup(static_cast<BodyPart>(bodyPart), color);
  marker->StartDragging();
}

// NONE and unknown values fall back to the torso, so the result is an index from 0 to 5 for every
// input.
int RiggingManager::AttachPointFor(int bodyPart) {
  switch (static_cast<BodyPart>(bodyPart)) {
    case BodyPart::HEAD: return kHeadPoint;
    case BodyPart::TORSO: return kTorsoPoint;
    case BodyPart::LEFT_ARM: return kLeftArmPoint;
    case BodyPart::RIGHT_LEG: return kRightLegPoint;
    case BodyPart::RIGHT_ARM: return kRightArmPoint;
    case BodyPart::LEFT_LEG: return kLeftLegPoint;
    default: return kTorsoPoint;
  }
}

void RiggingManager::AddArmCollider(MonsterBodyPart* part) {
  auto* box = part->GetComponent<BoxCollider>();
  if (!box) box = part->gameObject()->AddComponent<BoxCollider>();
  if (TubeRenderer* tube = part->tube(); tube && tube->mesh()) {
    box->center = tube->mesh()->bounds().center;
    box->size = tube->mesh()->bounds().size();
  }
  // Growth is about the centre: a width of 0.2 becomes 0.3. With a tube mesh the size was just
  // reset, so repeated calls do not add up; without one, an existing box grows again each time.
  box->size = box->size * kArmColliderGrowth;
  part->gameObject()->setLayer(DrawingScene::MainCharacterLayer());
}

// The argument is ignored. Markers that claim no part are skipped and stay visible.
void RiggingManager::AssignPartsToCharacter(int) {
  for (BodyMarker* marker : GetBodyMarkers()) {
    MonsterBodyPart* part = marker->relatedPart.get();
    if (!part) continue;
    DrawingScene::AttachToPoint(part, AttachPointFor(static_cast<int>(marker->bodyPart)));
    if (marker->bodyPart == BodyPart::LEFT_ARM || marker->bodyPart == BodyPart::RIGHT_ARM) AddArmCollider(part);
    // Hidden, not removed: the marker stays in bodyMarkers_ and a later call attaches its part
    // again.
    marker->gameObject()->SetActive(false);
  }
}

void RiggingManager::ReAssignColorAlpha(CharacterMaker* maker) {
  if (!maker) return;
  const int layer = DrawingScene::MainCharacterLayer();
  for (MonsterBodyPart* part : maker->GetMonsterParts()) {
    // The tube's own colour is spread to the end spheres as well; a part without a tube material
    // only changes layer.
    if (Material* m = part->TubeMaterial()) part->SetColor(m->color().WithAlpha(1.f));
    part->gameObject()->setLayer(layer);
  }
}

// Null falls back to the remembered maker, but an object that has no CharacterMaker does nothing.
void RiggingManager::ReAssignColorAlphaOf(GameObject* makerObject) {
  ReAssignColorAlpha(makerObject ? makerObject->GetComponent<CharacterMaker>() : characterMaker.get());
}

// Works as a toggle: a call for a panel that is already open closes it.
void RiggingManager::ShowRiggingTutorial(GameObject* panel) {
  tutorialPanel = panel;
  if (!panel) return;
  if (panel->activeSelf()) {
    HideRiggingTutorial();
    return;
  }
  panel->SetActive(true);
  if (IDrawingHud* hud = DrawingScene::Hud()) hud->HideLevelText(0.f);
  // An older countdown would cut the new showing short: started at 0 s, it would close a panel
  // reopened at 3 s after only 2 s.
  StopRoutine(closeCountdown_);
  closeCountdown_ = StartRoutine(CloseTutorialLater());
}

Routine RiggingManager::CloseTutorialLater() {
  co_await Wait::Seconds(kTutorialSeconds);
  // The panel is read after the wait, so it may by then be another one, closed or gone.
  if (tutorialPanel && tutorialPanel->activeSelf()) tutorialPanel->SetActive(false);
}

void RiggingManager::HideRiggingTutorial() {
  StopRoutine(closeCountdown_);
  if (tutorialPanel) tutorialPanel->SetActive(false);
}

// Returns a fresh list, so callers can loop over it while markers are added or forgotten. Hidden
// markers are included.
std::vector<BodyMarker*> RiggingManager::GetBodyMarkers() const {
  std::vector<BodyMarker*> out;
  for (auto& m : bodyMarkers_)
    if (m) out.push_back(m.get());
  return out;
}

// Replaces the list only; markers dropped from it are neither hidden nor destroyed.
void RiggingManager::SetBodyMarkers(const std::vector<BodyMarker*>& markers) {
  bodyMarkers_.assign(markers.begin(), markers.end());
}

// Clears out empty references on the way, so passing null does just that.
void RiggingManager::ForgetMarker(BodyMarker* marker) {
  bodyMarkers_.erase(std::remove_if(bodyMarkers_.begin(), bodyMarkers_.end(),
                                    [&](const Ref<BodyMarker>& m) { return !m || m.get() == marker; }),
                     bodyMarkers_.end());
}
