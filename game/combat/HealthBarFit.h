// Fits a fighter's world-space health bar to the fighter as drawn: centred just above the top of its meshes
// and about as wide as it is, within limits, so the bar never crosses the head of a tall drawing nor dwarfs a
// small one. Runs after the bar's own placement each frame; the meshes are boxed every few frames while the bar
// is near the screen (and at once when a part is added, removed, shown or hidden), and the box rides with the
// fighter in between.
#pragma once
#include "engine/content/ComponentMacros.h"
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Bounds.h"

namespace engine {
class MeshRenderer;
}

// API
//   static Fit(fighter, barWidth, widthShare, minScale, maxScale, margin, &position, &scale)   the placement
class HealthBarFit : public engine::Behaviour {
  ENGINE_COMPONENT(HealthBarFit, engine::Behaviour)
 public:
  float barWidth = 0.64f;   // the bar's own width at scale 1 (its frame)
  float widthShare = 0.7f;  // of the fighter's width
  float minScale = 0.6f;
  float maxScale = 1.4f;
  float margin = 0.12f;     // above the fighter's top
  float reach = 1.5f;       // meshes further than this from the fighter (ground distance) are not its body
  int refitFrames = 4;      // frames between boxings of the animated parts (a crowd's bars take turns)

  void Awake() override;
  void LateUpdate() override;

  struct Placement {
    engine::Vector3 position;
    float scale = 1.f;
  };
  // Where the bar goes for a fighter whose meshes fill `fighter`.
  Placement Fit(const engine::Bounds& fighter) const;

 private:
  // The fighter's running renderers but the bar's, found again only when something below the fighter is added,
  // removed, shown or hidden (each raises the fighter's subtree version first, so none here is stale).
  std::vector<engine::MeshRenderer*> body_;
  const engine::GameObject* bodyOf_ = nullptr;
  uint64_t bodyVersion_ = 0;
  // The last box of the body, relative to the fighter's position and in units of its scale, so that the bar
  // follows a moving or growing fighter on every frame between boxings.
  engine::Vector3 boxMin_, boxMax_;
  bool boxed_ = false;
  int framesToRefit_ = 0;
  bool OnScreen(const engine::Vector3& top) const;
  bool Rebox(const engine::Transform* fighter, const engine::Vector3& at, const engine::Vector3& scale);
};
