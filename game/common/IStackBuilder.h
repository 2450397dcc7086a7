// Something whose carried resource pieces a build area consumes while it stands on it (the monster).
#pragma once

class IStacksBag;

class IStackBuilder {
 public:
  virtual ~IStackBuilder() = default;
  virtual IStacksBag* GetStacksBag() = 0;  // null when it carries none
};
