// Marks the player's monster for trigger zones (the sniping tower's entrance, player triggers): a body counts
// when it or a parent carries this.
#pragma once

class ITowerInhabitant {
 public:
  virtual ~ITowerInhabitant() = default;
};
