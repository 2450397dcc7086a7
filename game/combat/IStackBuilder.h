// Something whose carried resource pieces a build area consumes while it stands on it (the monster).
#pragma once

namespace engine {
class Component;
}

class IStackBuilder {
 public:
  virtual ~IStackBuilder() = default;
  // The builder's StacksBag component (null when it carries none).
  virtual engine::Component* GetStacksBag() = 0;
};
