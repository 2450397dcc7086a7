// Anything an enemy hurts by bumping into it (a smart cannon, a wall piece).
#pragma once

class IDamageable {
 public:
  virtual ~IDamageable() = default;
  virtual void GetDamage(float attack) = 0;
};
