/*
 * Moves a dragged marker with the pointer and, after each move, casts into the scene to find the
 * drawn part beneath it. Marker and part point at each other while the claim lasts, and both links
 * are set and cleared together. Lifting the pointer ends the drag; a marker that holds no part
 * then is forgotten by the rigging manager and destroyed.
 */
#include "game/drawing/BodyMarker.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/common/EnumFieldNames.h"
#include "game/drawing/MonsterBodyPart.h"
#include "game/drawing/RiggingManager.h"

using namespace engine;

ENGINE_DEFINE_COMPONENT(BodyMarker) {
  f.Field("isDragging", &BodyMarker::isDragging)
      .Field("rTransform", &BodyMarker::rTransform)
      .Field("bodyPart", &BodyMarker::bodyPart)
      .Field("markerColor", &BodyMarker::markerColor)
      .Field("relatedPart", &BodyMarker::relatedPart)
      .Field("lastColor", &BodyMarker::lastColor)
      .Field("riggingManager", &BodyMarker::riggingManager);
}

void BodyMarker::Awake() {
  if (!rTransform) rTransform = dynamic_cast<RectTransform*>(transform());
}

void BodyMarker::Setup(BodyPart part, Color color) {
  bodyPart = part;
  markerColor = color;
}

void BodyMarker::FollowPointer(Vector2 screenPoint) {
  RectTransform* rt = rTransform.get();
  if (!rt) return;
  auto* parent = dynamic_cast<RectTransform*>(rt->parent());
  Canvas* canvas = gameObject()->GetComponentInParent<Canvas>(true);
  Camera* eventCam = canvas ? canvas->eventCamera() : nullptr;
  Vector2 local;
  if (parent && RectTransformUtility::ScreenPointToLocalPointInRectangle(parent, screenPoint, eventCam, local)) {
    rt->setLocalPosition(Vector3(local.x, local.y, 0.f));
  } else {
    // Without a parent rectangle, or when the conversion fails, the raw screen point serves as the
    // anchored position.
    rt->setAnchoredPosition(screenPoint);
  }
}

void BodyMarker::Update() {
  if (!isDragging) return;
  FollowPointer(Input::touchCount() > 0 ? Input::GetTouch(0).position : Input::mousePosition());
  // Runs before the release check, so the drop is judged at the pointer's latest position.
  LookForParts();
  if (Input::GetMouseButtonUp(0)) {
    isDragging = false;
    if (!relatedPart) {
      if (RiggingManager* rm = riggingManager.get()) rm->ForgetMarker(this);
      Destroy(gameObject());
    }
  }
}

void BodyMarker::LookForParts() {
  Camera* mainCam = Camera::main();
  if (!mainCam) return;
  const Vector3 position = transform()->position();
  const Vector3 direction = (position - mainCam->transform()->position()).normalized();
  RaycastHit hit;
  MonsterBodyPart* part = nullptr;
  Physics::SyncTransforms();
  // The cast starts 0.25 before the marker on the camera's line of sight and runs 0.5, so it
  // reaches 0.25 beyond it.
  if (Physics::SphereCast(position - direction * kCastBack, kCastRadius, direction, &hit, kCastLength) && hit.collider)
    part = hit.collider->GetComponent<MonsterBodyPart>();
  if (!part) {
    ReleasePart();
    return;
  }
  // Released first, so moving straight from one part to another restores the old colour and frees
  // this marker to claim the new one.
  if (relatedPart && relatedPart.get() != part) ReleasePart();
  // A part claimed by another marker is left alone; dropping this one there destroys it.
  if (!part->asignedMarker && !relatedPart) {
    relatedPart = part;
    // Saved before the tint, since ReleasePart paints this colour back.
    if (Material* m = part->TubeMaterial()) lastColor = m->color();
    part->SetColor(markerColor);
    part->asignedMarker = this;
  }
}

void BodyMarker::ReleasePart() {
  MonsterBodyPart* part = relatedPart.get();
  if (!part) return;
  part->SetColor(lastColor);
  part->asignedMarker = nullptr;
  relatedPart = nullptr;
}
