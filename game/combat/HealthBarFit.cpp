#include "game/combat/HealthBarFit.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

ENGINE_DEFINE_COMPONENT(HealthBarFit) {
  f.Field("barWidth", &HealthBarFit::barWidth)
      .Field("widthShare", &HealthBarFit::widthShare)
      .Field("minScale", &HealthBarFit::minScale)
      .Field("maxScale", &HealthBarFit::maxScale)
      .Field("margin", &HealthBarFit::margin)
      .Field("reach", &HealthBarFit::reach);
}

HealthBarFit::Placement HealthBarFit::Fit(const engine::Bounds& b) const {
  const float width = std::max(b.size().x, b.size().z);
  const float scale = barWidth > 0.f ? std::clamp(width * widthShare / barWidth, minScale, maxScale) : 1.f;
  return {engine::Vector3(b.center.x, b.max().y + margin, b.center.z), scale};
}

void HealthBarFit::LateUpdate() {
  engine::Transform* fighter = transform()->parent();
  if (!fighter) return;
  const engine::GameObject* body = fighter->gameObject();
  if (body != bodyOf_ || body->subtreeVersion() != bodyVersion_ || bodyVersion_ == 0) {
    body_.clear();
    for (engine::MeshRenderer* r : body->GetComponentsInChildren<engine::MeshRenderer>(true))
      if (!r->transform()->IsChildOf(transform())) body_.push_back(r);  // not the bar itself
    bodyOf_ = body;
    bodyVersion_ = body->subtreeVersion();
  }
  bool any = false;
  engine::Bounds all;
  const engine::Vector3 at = fighter->position();
  for (engine::MeshRenderer* r : body_) {
    if (!r->enabled() || !r->gameObject()->activeInHierarchy()) continue;
    const engine::Bounds b = r->bounds();
    if (b.size() == engine::Vector3::zero()) continue;
    // A thrown weapon or a flying piece is no part of the body the bar stands over.
    engine::Vector3 off = b.center - at;
    off.y = 0.f;
    if (off.magnitude() > reach) continue;
    if (!any) all = b;
    else all.Encapsulate(b);
    any = true;
  }
  if (!any) return;
  Placement p = Fit(all);
  // Over the fighter itself, whatever it holds out to one side.
  p.position.x = at.x;
  p.position.z = at.z;
  transform()->setPosition(p.position);
  // The scale is meant in the world: undo the fighter's own.
  const engine::Vector3 parentScale = fighter->lossyScale();
  const float ps = std::max(1e-4f, std::max(std::abs(parentScale.x), std::abs(parentScale.y)));
  transform()->setLocalScale(engine::Vector3(p.scale / ps, p.scale / ps, 1.f));
}
