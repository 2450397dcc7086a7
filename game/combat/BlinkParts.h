// The renderers a hit blink may tint: the fighter's or prop's own body, never what only rides on it (its health
// and power-up bars, ground shadows, particles, world-space UI), or a hurt would flash the bars white too.
#pragma once
#include <vector>

namespace engine {
class GameObject;
class Renderable;
}  // namespace engine

// API
//   static Of(root)   every renderer under root (inactive ones too) that belongs to its body
class BlinkParts {
 public:
  static std::vector<engine::Renderable*> Of(engine::GameObject* root);
};
