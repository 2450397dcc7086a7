// The bag on the monster's back that carries gathered resource pieces, as the monster, resource sources and
// build areas see it.
#pragma once
#include "game/common/ResourceType.h"

class StackController;

class IStacksBag {
 public:
  virtual ~IStacksBag() = default;
  // Takes the piece onto the pile (its collider off, parented to the bag, counted).
  virtual void AddStack(StackController* piece) = 0;
  // Pieces of that kind carried now.
  virtual int GetCurrentStacks(ResourceType type) = 0;
};
