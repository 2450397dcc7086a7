// Anything that stands for one kind of building material (a resource source, a counter, a build area), so
// icons and score effects can take their kind from it.
#pragma once
#include "game/common/ResourceType.h"

class IResourcefulObject {
 public:
  virtual ~IResourcefulObject() = default;
  virtual ResourceType GetResourceType() = 0;
};
