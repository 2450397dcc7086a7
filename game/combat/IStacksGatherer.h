// Something that gathers resource pieces from a stack source while it stands in its zone (the monster).
#pragma once

namespace engine {
class Component;
}

class IStacksGatherer {
 public:
  virtual ~IStacksGatherer() = default;
  virtual float GetGatheringInterval() = 0;  // seconds between gathering ticks
  // The gatherer's StacksBag component (null when it carries none).
  virtual engine::Component* GetStacksBag() = 0;
  virtual void TryGatherStack() = 0;  // every gathering tick
  virtual void StopGathering() = 0;   // once, when gathering ends
};
