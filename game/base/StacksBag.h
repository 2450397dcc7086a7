// The bag on the monster's back: gathered pieces pile up on it in gathering order (bottom first), one
// last-in-first-out stack per resource kind, and the resource counters follow every piece in and out.
#pragma once
#include <map>
#include <optional>
#include <vector>

#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/base/StackUnit.h"
#include "game/common/IStacksBag.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

// API
//   AddStack(piece)              collider off, onto the pile (0.3 s flight to the marker), counted
//   GetCurrentStacks(type)       pieces of that kind carried
//   PopStack(type)               the top piece of that kind, the pieces above it moved down; none when empty
//   UpdateStacksCounter(n)       writes n into stacksCounter
class StacksBag : public engine::Behaviour, public IStacksBag {
  ENGINE_COMPONENT(StacksBag, engine::Behaviour)
 public:
  static constexpr float kCarriedScale = 1.5625f;

  std::vector<StackUnit> stacksList;
  std::map<ResourceType, std::vector<StackUnit>> resourceStackDictionary;
  engine::Ref<engine::Transform> stackBagOrigin;
  engine::Ref<engine::Transform> stackBagCurrentPosition;
  float stackBagOffset = 0.2f;
  engine::Ref<engine::Text> stacksCounter;
  float animationTime = 0.3f;

  void Start() override;

  void AddStack(StackController* piece) override;
  int GetCurrentStacks(ResourceType type) override;
  std::optional<StackUnit> PopStack(ResourceType neededResourceType);
  void UpdateStacksCounter(int currentStacks);

 private:
  bool started_ = false;
  void EnsureStarted();
  void Lower(engine::Transform* t) const;
};
