#include "game/combat/BlinkParts.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderable.h"
#include "engine/ui/Canvas.h"
#include "game/combat/BarController.h"
#include "game/combat/HealthBarController.h"

namespace {
// True when the object or one of its parents up to the root is something that only rides on the body.
bool RidesOnBody(engine::Transform* t, const engine::Transform* root) {
  for (; t; t = t->parent()) {
    engine::GameObject* go = t->gameObject();
    if (go->GetComponent<HealthBarController>() || go->GetComponent<BarController>() ||
        go->GetComponent<engine::BlobShadow>() || go->GetComponent<engine::Canvas>())
      return true;
    if (t == root) break;
  }
  return false;
}
}  // namespace

std::vector<engine::Renderable*> BlinkParts::Of(engine::GameObject* root) {
  std::vector<engine::Renderable*> parts;
  for (engine::Renderable* r : root->GetComponentsInChildren<engine::Renderable>(true)) {
    if (r->GetComponent<engine::ParticleSystem>()) continue;
    if (RidesOnBody(r->transform(), root->transform())) continue;
    parts.push_back(r);
  }
  return parts;
}
