// What the HUD asks of a power-up view it creates: take the power-up's icon, duration and queuing mode.
// The power-up room's view implements it; a view template without it is created as it is.
#pragma once
#include <string>

class IPowerupView {
 public:
  virtual ~IPowerupView() = default;
  virtual void Setup(const std::string& icon, float duration, bool queuingMode) = 0;
};
