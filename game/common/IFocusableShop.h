// A shop strip that can scroll to one of its item buttons and mark it (a newly unlocked item asks the nearest
// strip above it).
#pragma once

class ShopButton;

class IFocusableShop {
 public:
  virtual ~IFocusableShop() = default;
  virtual void FocusOnButton(ShopButton* button) = 0;
};
