/*
 * Entering the zone lists a gatherer and starts one Gather routine for it; leaving only takes it
 * off the list, which the routine notices on its next turn. Each turn calls GatherStack, which
 * counts a try or hands a new piece to the gatherer's bag. The hit count and the remaining pieces
 * belong to the source, so gatherers standing in it together share both.
 */
#include "game/base/StacksContainer.h"

#include <algorithm>

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "game/base/StackController.h"
#include "game/common/IStacksBag.h"
#include "game/common/IStacksGatherer.h"

ENGINE_DEFINE_COMPONENT(StacksContainer) {
  f.Field("stackPrefab", &StacksContainer::stackPrefab)
      .Field("originPlaceholder", &StacksContainer::originPlaceholder)
      .Field("totalStacks", &StacksContainer::totalStacks)
      .Field("hitsPerStack", &StacksContainer::hitsPerStack)
      .Field("OnGatheringFinished", &StacksContainer::OnGatheringFinished)
      .Field("OnStackGathered", &StacksContainer::OnStackGathered)
      .Field("OnTryGatherStack", &StacksContainer::OnTryGatherStack)
      .Field("containerBox", &StacksContainer::containerBox)
      .Field("shakeStrength", &StacksContainer::shakeStrength)
      .Field("shakeTime", &StacksContainer::shakeTime);
}

namespace {
IStacksGatherer* GathererOf(engine::Collider* other) {
  // Searches upwards from the collider's object, so a collider on a child part still finds its
  // gatherer.
  return other ? other->gameObject()->GetComponentInParent<IStacksGatherer>() : nullptr;
}
}  // namespace

void StacksContainer::OnTriggerEnter(engine::Collider* other) {
  IStacksGatherer* gatherer = GathererOf(other);
  // A gatherer with several colliders may enter more than once; the list check keeps it from
  // getting a second routine and ticking at double pace.
  if (!gatherer || IsStackGathererInside(gatherer)) return;
  currentStacksGatherer.push_back(gatherer);
  StartRoutine(Gather(gatherer));
}

void StacksContainer::OnTriggerExit(engine::Collider* other) {
  IStacksGatherer* gatherer = GathererOf(other);
  if (!gatherer) return;
  std::erase(currentStacksGatherer, gatherer);
}

bool StacksContainer::IsStackGathererInside(IStacksGatherer* gatherer) const {
  return std::find(currentStacksGatherer.begin(), currentStacksGatherer.end(), gatherer) !=
         currentStacksGatherer.end();
}

bool StacksContainer::ShouldContinueGathering(IStacksGatherer* gatherer) const {
  return IsStackGathererInside(gatherer) && totalStacks > 0;
}

engine::Routine StacksContainer::Gather(IStacksGatherer* gatherer) {
  // The gatherer is a component: held by a weak handle, so one destroyed meanwhile is never called.
  engine::Ref<engine::Component> alive(dynamic_cast<engine::Component*>(gatherer));
  // Read once per visit, so a change of pace takes effect only when the gatherer enters again.
  const float interval = gatherer->GetGatheringInterval();
  while (true) {
    if (!alive) {
      // The stale pointer is only compared by value here, not followed.
      std::erase(currentStacksGatherer, gatherer);
      co_return;
    }
    if (!ShouldContinueGathering(gatherer)) {
      // Reached up to one interval after the gatherer left or the source ran out, or at once if
      // the source was already empty on entry.
      gatherer->StopGathering();
      co_return;
    }
    GatherStack(gatherer);
    // Checked again straight after the tick, so the finish event comes with the last piece and not
    // an interval later.
    if (!ShouldContinueGathering(gatherer)) OnGatheringFinished.Invoke();
    co_await engine::Wait::Seconds(interval);
  }
}

void StacksContainer::GatherStack(IStacksGatherer* gatherer) {
  gatherer->TryGatherStack();
  // With hitsPerStack 3, three ticks raise the counter to 3 and the fourth yields the piece and
  // resets it, so 5 pieces take 20 ticks. With 0, every tick yields one. A piece is used up even
  // when there is no prefab to spawn.
  if (hitPerStackCounter == hitsPerStack) {
    hitPerStackCounter = 0;
    --totalStacks;
    if (stackPrefab) {
      const engine::Vector3 at = originPlaceholder ? originPlaceholder->position() : transform()->position();
      StackController* piece = engine::Instantiate(stackPrefab.get(), at, stackPrefab->transform()->rotation());
      if (IStacksBag* bag = gatherer->GetStacksBag()) bag->AddStack(piece);
    }
    OnStackGathered.Invoke();
  } else {
    OnTryGatherStack.Invoke();
    ++hitPerStackCounter;
  }
  if (containerBox) {
    // Ends a shake still running first, so that the new one does not start from a displaced box.
    engine::Tweens::Complete(containerBox.get());
    engine::Tweens::ShakePosition(containerBox.get(), shakeTime, shakeStrength, 10, 90.f, false);
  }
}

ResourceType StacksContainer::GetResourceType() {
  return stackPrefab ? stackPrefab->resourceType : ResourceType::NORMAL;
}
