/*
 * Recolours a drawn tube as one piece and gives rigging a centre to sort it by. Components are
 * looked up at each call instead of being cached, so a collider or renderer that is replaced or
 * removed takes effect at once.
 */
#include "game/drawing/MonsterBodyPart.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tube/TubeRenderer.h"
#include "game/common/EnumFieldNames.h"
#include "game/drawing/BodyMarker.h"

using namespace engine;

ENGINE_DEFINE_COMPONENT(MonsterBodyPart) {
  f.Field("asignedMarker", &MonsterBodyPart::asignedMarker)
      .Field("assignedColor", &MonsterBodyPart::assignedColor)
      .Field("bodyPart", &MonsterBodyPart::bodyPart)
      .Field("isFirstPart", &MonsterBodyPart::isFirstPart)
      .Field("positionOffset", &MonsterBodyPart::positionOffset)
      .Field("rotationOffset", &MonsterBodyPart::rotationOffset)
      .Field("relatedLimb", &MonsterBodyPart::relatedLimb);
}

TubeRenderer* MonsterBodyPart::tube() const { return GetComponent<TubeRenderer>(); }

Material* MonsterBodyPart::TubeMaterial() const {
  auto* r = GetComponent<MeshRenderer>();
  return r ? r->material() : nullptr;
}

// End spheres are found by name among the direct children only; one renamed or nested deeper would
// be missed by SetColor.
std::vector<Material*> MonsterBodyPart::Materials() const {
  std::vector<Material*> out;
  auto add = [&out](GameObject* go) {
    if (auto* r = go->GetComponent<MeshRenderer>())
      for (Material* m : r->materials()) out.push_back(m);
  };
  add(gameObject());
  for (auto& child : gameObject()->children())
    if (child->name() == kEndSphereName) add(child.get());
  return out;
}

void MonsterBodyPart::SetColor(const Color& c) const {
  for (Material* m : Materials()) m->setColor(c);
}

// A disabled collider is passed over for the renderer's bounds, and with neither the transform's
// position is the answer.
Vector3 MonsterBodyPart::CollidersCenter() const {
  if (auto* c = GetComponent<Collider>(); c && c->enabled()) return c->bounds().center;
  if (auto* r = GetComponent<MeshRenderer>()) return r->bounds().center;
  return transform()->position();
}

Vector3 MonsterBodyPart::LastTubePoint() const {
  TubeRenderer* t = tube();
  return t && !t->points.empty() ? t->points.back() : Vector3();
}
