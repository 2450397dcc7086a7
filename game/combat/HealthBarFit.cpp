#include "game/combat/HealthBarFit.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

ENGINE_DEFINE_COMPONENT(HealthBarFit) {
  f.Field("barWidth", &HealthBarFit::barWidth)
      .Field("widthShare", &HealthBarFit::widthShare)
      .Field("minScale", &HealthBarFit::minScale)
      .Field("maxScale", &HealthBarFit::maxScale)
      .Field("margin", &HealthBarFit::margin)
      .Field("reach", &HealthBarFit::reach)
      .Field("refitFrames", &HealthBarFit::refitFrames);
}

HealthBarFit::Placement HealthBarFit::Fit(const engine::Bounds& b) const {
  const float width = std::max(b.size().x, b.size().z);
  const float scale = barWidth > 0.f ? std::clamp(width * widthShare / barWidth, minScale, maxScale) : 1.f;
  return {engine::Vector3(b.center.x, b.max().y + margin, b.center.z), scale};
}

namespace {
engine::Vector3 Divide(const engine::Vector3& v, const engine::Vector3& s) { return {v.x / s.x, v.y / s.y, v.z / s.z}; }
engine::Vector3 SafeScale(const engine::Vector3& s) {
  auto safe = [](float v) { return std::max(1e-4f, std::abs(v)); };
  return {safe(s.x), safe(s.y), safe(s.z)};
}
// Bars made one after another start their boxing on different frames, so a crowd's cost is spread evenly.
int nextPhase = 0;
}  // namespace

bool HealthBarFit::Rebox(const engine::Transform* fighter, const engine::Vector3& at, const engine::Vector3& scale) {
  const engine::GameObject* body = fighter->gameObject();
  if (body != bodyOf_ || body->subtreeVersion() != bodyVersion_ || bodyVersion_ == 0) {
    body_.clear();
    for (engine::MeshRenderer* r : body->GetComponentsInChildren<engine::MeshRenderer>(false))
      if (r->enabled() && !r->transform()->IsChildOf(transform())) body_.push_back(r);  // not the bar itself
    bodyOf_ = body;
    bodyVersion_ = body->subtreeVersion();
  }
  bool any = false;
  engine::Bounds all;
  for (engine::MeshRenderer* r : body_) {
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
  if (!any) return false;
  boxMin_ = Divide(all.min() - at, scale);
  boxMax_ = Divide(all.max() - at, scale);
  return true;
}

// A bar far off the screen keeps its last box until it comes near: in a big crowd most are.
bool HealthBarFit::OnScreen(const engine::Vector3& top) const {
  const engine::Camera* cam = engine::Camera::main();
  if (!cam) return true;
  const engine::Vector3 v = cam->WorldToViewportPoint(top);
  constexpr float kMargin = 0.25f;  // of the screen: a bar whose fighter stands just outside still shows
  return v.z > 0.f && v.x > -kMargin && v.x < 1.f + kMargin && v.y > -kMargin && v.y < 1.f + kMargin;
}

void HealthBarFit::Awake() { framesToRefit_ = refitFrames > 1 ? nextPhase++ % refitFrames : 0; }

void HealthBarFit::LateUpdate() {
  engine::Transform* fighter = transform()->parent();
  if (!fighter) return;
  const engine::Vector3 at = fighter->position();
  const engine::Vector3 scale = SafeScale(fighter->lossyScale());
  const engine::GameObject* body = fighter->gameObject();
  const bool partsChanged = body != bodyOf_ || body->subtreeVersion() != bodyVersion_;
  const bool due = framesToRefit_-- <= 0;
  if (due) framesToRefit_ = refitFrames - 1;
  if (partsChanged || !boxed_ || (due && OnScreen(at + engine::Vector3(0.f, boxMax_.y * scale.y, 0.f))))
    boxed_ = Rebox(fighter, at, scale);
  if (!boxed_) return;
  engine::Bounds all;
  all.SetMinMax(at + engine::Vector3::Scale(boxMin_, scale), at + engine::Vector3::Scale(boxMax_, scale));
  Placement p = Fit(all);
  // Over the fighter itself, whatever it holds out to one side.
  p.position.x = at.x;
  p.position.z = at.z;
  transform()->setPosition(p.position);
  // The scale is meant in the world: undo the fighter's own.
  const float ps = std::max(scale.x, scale.y);
  transform()->setLocalScale(engine::Vector3(p.scale / ps, p.scale / ps, 1.f));
}
