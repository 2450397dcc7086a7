/*
 * Keeps the carried pieces in two views of the same pile: one list in gathering order, which gives
 * the heights, and one stack per kind, which decides what is popped. A marker transform holds the
 * place of the next piece, going up a step on each add and down a step on each pop. Both views,
 * the marker and the resource manager's count have to change together, so pieces should enter and
 * leave only through AddStack and PopStack.
 */
#include "game/base/StacksBag.h"

#include <algorithm>
#include <string>

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/base/ResourcesManager.h"
#include "game/base/StackController.h"

ENGINE_DEFINE_COMPONENT(StacksBag) {
  f.Field("stackBagOrigin", &StacksBag::stackBagOrigin)
      .Field("stackBagCurrentPosition", &StacksBag::stackBagCurrentPosition)
      .Field("stackBagOffset", &StacksBag::stackBagOffset)
      .Field("stacksCounter", &StacksBag::stacksCounter)
      .Field("animationTime", &StacksBag::animationTime)
      .Method("UpdateStacksCounter", &StacksBag::UpdateStacksCounter);
}

void StacksBag::Start() { EnsureStarted(); }

// A piece may arrive before the bag's first frame (a gatherer standing in a source at once).
void StacksBag::EnsureStarted() {
  // Runs once, whichever of Start, AddStack, GetCurrentStacks or PopStack comes first. Without the
  // flag, a Start arriving after an early piece would clear the lists and put the marker back at
  // the bottom.
  if (started_) return;
  started_ = true;
  stacksList.clear();
  resourceStackDictionary.clear();
  for (ResourceType t : {ResourceType::NORMAL, ResourceType::DARK}) resourceStackDictionary[t];
  if (stackBagCurrentPosition && stackBagOrigin) stackBagCurrentPosition->setPosition(stackBagOrigin->position());
  UpdateStacksCounter(0);
}

void StacksBag::AddStack(StackController* piece) {
  if (!piece) return;
  EnsureStarted();
  piece->DeactivateColliders();
  engine::Transform* t = piece->transform();
  engine::Transform* origin = stackBagOrigin ? stackBagOrigin.get() : transform();
  t->SetParent(origin, true);
  // The target is in the origin's local space because the piece is now its child and LocalMove
  // works there. It is read before the marker goes up below, so this piece gets the current slot
  // and the next one gets the slot above.
  const engine::Vector3 target =
      stackBagCurrentPosition ? origin->InverseTransformPoint(stackBagCurrentPosition->position()) : engine::Vector3();
  engine::Tweens::LocalMove(t, target, animationTime).SetEase(engine::Ease::Linear);
  t->setLocalScale(engine::Vector3(kCarriedScale, kCarriedScale, kCarriedScale));
  StackUnit unit{piece};
  stacksList.push_back(unit);
  resourceStackDictionary[piece->resourceType].push_back(unit);
  if (stackBagCurrentPosition)
    stackBagCurrentPosition->setLocalPosition(stackBagCurrentPosition->localPosition() +
                                              engine::Vector3::up() * stackBagOffset);
  if (ResourcesManager* rm = ResourcesManager::get()) rm->AddResource(piece->resourceType, 1);
}

int StacksBag::GetCurrentStacks(ResourceType type) {
  // Not const: it may have to do the first-time setup, and indexing the map adds an empty stack
  // for a kind not yet in it.
  EnsureStarted();
  return static_cast<int>(resourceStackDictionary[type].size());
}

void StacksBag::Lower(engine::Transform* t) const {
  if (!t) return;
  // A piece still flying to its place lands one step lower.
  engine::Tweens::Complete(t);
  // Needs the finished flight above: the step is taken from the piece's resting height, not from a
  // point halfway, and no running tween can overwrite it.
  t->setLocalPosition(t->localPosition() - engine::Vector3::up() * stackBagOffset);
}

std::optional<StackUnit> StacksBag::PopStack(ResourceType neededResourceType) {
  EnsureStarted();
  auto& stack = resourceStackDictionary[neededResourceType];
  // Leaves before the marker or the resource count is touched, so asking for a kind the bag lacks
  // changes nothing.
  if (stack.empty()) return std::nullopt;
  StackUnit unit = stack.back();
  stack.pop_back();
  auto it = std::find_if(stacksList.begin(), stacksList.end(),
                         [&](const StackUnit& u) { return u.stackController.get() == unit.stackController.get(); });
  // With pieces at heights 0, 0.2 and 0.4 and the middle one taken, the third comes down to 0.2
  // and the marker from 0.6 to 0.4. When the top piece is taken, no other has to move.
  if (it != stacksList.end()) {
    // Taken from inside the pile: it and everything above it come down one step.
    if (it + 1 != stacksList.end())
      for (auto moved = it; moved != stacksList.end(); ++moved)
        if (moved->stackController) Lower(moved->stackController->transform());
    stacksList.erase(it);
  }
  if (stackBagCurrentPosition)
    stackBagCurrentPosition->setLocalPosition(stackBagCurrentPosition->localPosition() -
                                              engine::Vector3::up() * stackBagOffset);
  if (ResourcesManager* rm = ResourcesManager::get()) rm->SubstractResources(neededResourceType, 1);
  return unit;
}

void StacksBag::UpdateStacksCounter(int currentStacks) {
  if (stacksCounter) stacksCounter->text = std::to_string(currentStacks);
}
