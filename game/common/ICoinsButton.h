// A reward button whose coins fly to the coin counter: where the coins start, how many it pays, and switching
// it off once its coins are claimed. The HUD's and the effects' coin claims take any of these.
#pragma once

namespace engine {
class Transform;
}

class ICoinsButton {
 public:
  virtual ~ICoinsButton() = default;
  virtual engine::Transform* GetCoinPosition() = 0;  // where the coins start (null: the button itself)
  virtual int GetCurrency() = 0;                     // coins it pays
  virtual void DisableButton() = 0;                  // no second claim
};
