// Something that gathers resource pieces from a stack source while it stands in its zone (the monster).
#pragma once

class IStacksBag;

class IStacksGatherer {
 public:
  virtual ~IStacksGatherer() = default;
  virtual float GetGatheringInterval() = 0;  // seconds between gathering ticks
  virtual IStacksBag* GetStacksBag() = 0;    // null when it carries none
  virtual void TryGatherStack() = 0;         // every gathering tick
  virtual void StopGathering() = 0;          // once, when gathering ends
};
