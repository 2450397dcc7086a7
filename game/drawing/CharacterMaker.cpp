/*
 * Turns finished strokes into tube-shaped body parts and keeps them in drawing order, so the
 * newest can be undone or the drawing cut back to a minimum. A part is measured one frame after it
 * is made; its bounds then widen the character's total, and the current monster is moved to match.
 * For rigging, the parts are made transparent, and the later opaque step settles their roles from
 * the markers and removes their mesh colliders.
 */
#include "game/drawing/CharacterMaker.h"

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tube/TubeRenderer.h"
#include "game/drawing/BodyMarker.h"
#include "game/drawing/DrawManager.h"
#include "game/drawing/DrawingScene.h"
#include "game/drawing/StrokeTube.h"
#include "game/drawing/MonsterBodyPart.h"

using namespace engine;

ENGINE_DEFINE_COMPONENT(CharacterMaker) {
  f.Field("drawManager", &CharacterMaker::drawManager)
      .Field("minBodyParts", &CharacterMaker::minBodyParts)
      .Field("initialOffset", &CharacterMaker::initialOffset)
      .Method("Undo", &CharacterMaker::Undo)
      .Method("EraseCharacter", &CharacterMaker::EraseCharacter)
      .Method("MakeCharacterTransparent", &CharacterMaker::MakeCharacterTransparent)
      .Method("MakeCharacterOpaque", &CharacterMaker::MakeCharacterOpaque);
}

void CharacterMaker::AddCharacterPart(LineRenderer* lineRenderer, MaterialPtr currentMaterial,
                                      Transform* currentParent, float usedInkInBodyPart) {
  if (!lineRenderer) return;
  // The material is moved into the brush here, so later steps must read brush.material.
  const StrokeTube::Brush brush = StrokeTube::BrushOf(drawManager.get(), std::move(currentMaterial));

  // Pushed once per part, so Undo can hand back the ink of the stroke it removes.
  inkBlocks_.push_back(usedInkInBodyPart);
  GameObject* go = GameObject::Create("Body Part " + std::to_string(bodyPartIndex_++), currentParent);
  go->setLayer(DrawingScene::MainCharacterLayer());

  const float radius = brush.tubeWidth * 0.5f;
  TubeRenderer* tube = StrokeTube::AddTube(go, *lineRenderer, radius, brush.drawScale);

  auto* part = go->AddComponent<MonsterBodyPart>();
  // Counts living parts only: a list whose objects were all destroyed is cleared and the new part
  // becomes the first.
  if (!hasParts_ || GetMonsterParts().empty()) {
    monsterParts_.clear();
    hasParts_ = true;
    part->isFirstPart = true;
    firstPart_ = part;
  }
  monsterParts_.emplace_back(part);

  StrokeTube::Place(go, *lineRenderer, kPartScale, brush.material);
  const std::vector<Vector3>& points = tube->points;
  StrokeTube::AddEndSphere(go->transform(), Vector3(), radius, brush.material);
  // Spheres close both ends of the tube: one at the local origin, one at the last point, or at the
  // origin again when there are no points.
  StrokeTube::AddEndSphere(go->transform(), points.empty() ? Vector3() : points.back(), radius, brush.material);

  auto* renderer = go->GetComponent<MeshRenderer>();
  // Remembered so that MakeCharacterOpaque can undo marker tints and fading.
  if (renderer->material()->HasProperty("_Color")) part->assignedColor = renderer->material()->GetColor("_Color");
  StartRoutine(UpdateBoundsNextFrame(Ref<MonsterBodyPart>(part)));
}

Routine CharacterMaker::UpdateBoundsNextFrame(Ref<MonsterBodyPart> part) {
  co_await Wait::NextFrame();
  // The part may have been destroyed during the wait, for example by Undo.
  if (part) UpdateBounds(part.get());
}

void CharacterMaker::UpdateBounds(MonsterBodyPart* part) {
  TubeRenderer* tube = part->tube();
  if (!tube || !tube->mesh()) return;
  // Added once: a part that already has a mesh collider keeps it.
  if (!part->GetComponent<MeshCollider>()) DrawingScene::AddTubeCollider(part->gameObject(), *tube, false);

  const Bounds& meshBounds = tube->mesh()->bounds();
  Transform* t = part->transform();
  // The x scale sizes all three axes, so parts need a uniform scale.
  Bounds partBounds(t->TransformPoint(meshBounds.center), meshBounds.size() * t->lossyScale().x);
  // The first part sets the bounds outright; encapsulating into the initial value could drag in
  // space no part fills.
  if (!firstBoundsAssigned_) {
    mainBounds_ = partBounds;
    firstBoundsAssigned_ = true;
  } else {
    mainBounds_.Encapsulate(partBounds);
  }

  GameObject* monster = DrawingScene::CurrentMonster();
  if (!monster) return;
  // The offset from rendered centre to pivot puts the rendered centre on the bounds' centre: with
  // the pivot at x 2 and the centre at 5 it is -3, so a bounds centre of 6 moves the pivot to 3.
  initialOffset = monster->transform()->position() - DrawingScene::RenderedBounds(monster).center;
  monster->transform()->setPosition(mainBounds_.center + initialOffset);
}

std::vector<MonsterBodyPart*> CharacterMaker::GetMonsterParts() const {
  std::vector<MonsterBodyPart*> out;
  // Skips destroyed parts, so the result can be shorter than the stored list.
  for (auto& p : monsterParts_)
    if (p) out.push_back(p.get());
  return out;
}

void CharacterMaker::SetMonsterParts(const std::vector<MonsterBodyPart*>& parts) {
  monsterParts_.assign(parts.begin(), parts.end());
  hasParts_ = true;
}

void CharacterMaker::Undo() {
  // Keeps the minimum: with minBodyParts 2, three parts allow one undo and the next call does
  // nothing.
  if (!hasParts_ || static_cast<int>(monsterParts_.size()) <= minBodyParts) return;
  if (MonsterBodyPart* last = monsterParts_.back().get()) Destroy(last->gameObject());
  monsterParts_.pop_back();
  if (!inkBlocks_.empty()) {
    if (DrawManager* dm = drawManager.get()) dm->ReturnInk(inkBlocks_.back());
    inkBlocks_.pop_back();
  }
}

void CharacterMaker::EraseCharacter() {
  if (!hasParts_ || static_cast<int>(monsterParts_.size()) <= minBodyParts) return;
  // A negative minimum counts as 0. With a minimum of 2 and five parts, indices 2 to 4 are
  // destroyed and the list shrinks to two.
  const size_t keep = static_cast<size_t>(std::max(0, minBodyParts));
  for (size_t i = keep; i < monsterParts_.size(); ++i)
    if (MonsterBodyPart* p = monsterParts_[i].get()) Destroy(p->gameObject());
  monsterParts_.resize(keep);
}

void CharacterMaker::MakeCharacterTransparent() {
  for (MonsterBodyPart* part : GetMonsterParts()) {
    Material* tubeMat = part->TubeMaterial();
    if (!tubeMat) continue;
    // Changes the alpha alone, so a marker's tint still shows through.
    part->SetColor(tubeMat->color().WithAlpha(kTransparentAlpha));
  }
}

void CharacterMaker::MakeCharacterOpaque(bool debugRigColor) {
  const int layer = DrawingScene::MainCharacterLayer();
  for (MonsterBodyPart* part : GetMonsterParts()) {
    // A part with a marker takes that marker's role; one without is attached to the torso point.
    if (BodyMarker* marker = part->asignedMarker.get())
      part->bodyPart = marker->bodyPart;
    else
      DrawingScene::AttachToPoint(part, DrawingScene::kTorsoPoint);
    // The debug mode keeps the marker tint and restores only the alpha; otherwise the part returns
    // to its drawn colour.
    if (debugRigColor) {
      if (Material* m = part->TubeMaterial()) m->setColor(m->color().WithAlpha(1.f));
    } else {
      part->SetColor(part->assignedColor);
    }
    part->gameObject()->setLayer(layer);
    if (auto* mc = part->GetComponent<MeshCollider>()) Destroy(mc);
  }
}

// Moves the centre and keeps the size; the monster itself follows at the next UpdateBounds.
void CharacterMaker::DisplaceCharacterBounds(Vector3 newCenter) { mainBounds_.center = newCenter; }
