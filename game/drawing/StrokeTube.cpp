/*
 * Builds solid parts from a finished line: BrushOf settles width, scale and material, AddTube runs
 * a tube through the line's points, and Place turns, scales and colours the object. AddEndSphere
 * hangs a ball under an existing part. Nothing is kept between calls. WeaponMaker calls the first
 * three in that order, and Place needs a MeshRenderer on the object by then.
 */
#include "game/drawing/StrokeTube.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/physics/SphereCollider.h"
#include "engine/tube/TubeRenderer.h"
#include "game/drawing/DrawManager.h"
#include "game/drawing/MonsterBodyPart.h"

using namespace engine;

StrokeTube::Brush StrokeTube::BrushOf(const DrawManager* drawManager, MaterialPtr material) {
  Brush b;
  if (drawManager) {
    b.tubeWidth = drawManager->tubeWidth;
    b.drawScale = drawManager->drawScale;
  }
  // Place and AddEndSphere dereference the material, so a brush from here must carry one.
  b.material = material ? std::move(material) : std::make_shared<Material>(ShaderKind::LitFlat, Color::black());
  return b;
}

TubeRenderer* StrokeTube::AddTube(GameObject* go, const LineRenderer& stroke, float radius, float drawScale) {
  auto* tube = go->AddComponent<TubeRenderer>();
  tube->dynamicMesh = true;
  tube->capTextureRect = Rect(0.f, 0.f, 1.f / 3.f, 1.f / 3.f);
  tube->radius = radius;
  std::vector<Vector3> points;
  points.reserve(stroke.positions.size());
  // World points are first brought into the stroke's own space, because Place later adds the
  // stroke's position. Only the points are multiplied by drawScale, not the radius: at 20, a point
  // 0.1 from the stroke's origin lands at 2.
  for (const Vector3& p : stroke.positions)
    points.push_back((stroke.useWorldSpace ? stroke.transform()->InverseTransformPoint(p) : p) * drawScale);
  tube->SetPoints(points);
  return tube;
}

void StrokeTube::Place(GameObject* go, const LineRenderer& stroke, float partScale, const MaterialPtr& material) {
  if (Camera* mainCam = Camera::main()) go->transform()->setRotation(mainCam->transform()->rotation());
  go->transform()->setLocalScale(Vector3(partScale, partScale, partScale));
  // A copy for this object, so changing its material leaves other parts alone.
  go->GetComponent<MeshRenderer>()->setSharedMaterial(std::make_shared<Material>(*material));
  go->transform()->setPosition(stroke.transform()->position());
}

void StrokeTube::AddEndSphere(Transform* part, const Vector3& localPosition, float radius, const MaterialPtr& material) {
  GameObject* sphere = GameObject::Create(MonsterBodyPart::kEndSphereName, part);
  sphere->setLayer(part->gameObject()->layer());
  sphere->AddComponent<MeshFilter>()->sharedMesh = Primitives::Get(PrimitiveType::Sphere);
  auto* renderer = sphere->AddComponent<MeshRenderer>();
  renderer->setSharedMaterial(std::make_shared<Material>(*material));
  sphere->AddComponent<SphereCollider>()->setEnabled(false);
  sphere->transform()->setLocalPosition(localPosition);
  float s = 2.f * radius;
  sphere->transform()->setLocalScale(Vector3(s, s, s));
}
