// What the drawing flow asks of the player control: the fighter being drawn on, the fighter that plays, the
// monster kept from the last level, and sending the monster into the level. The player control implements it.
#pragma once

namespace engine {
class GameObject;
}

class IMonsterHost {
 public:
  virtual ~IMonsterHost() = default;
  virtual engine::GameObject* CurrentDefender() const = 0;        // the fighter in the modelling zone
  virtual engine::GameObject* CurrentGroundDefender() const = 0;  // the fighter sent into the level
  virtual engine::GameObject* PreviousDefender() const = 0;       // kept from the last level, or null
  virtual void SetCurrentDefender(engine::GameObject* fighter) = 0;
  virtual void ForgetPreviousDefender() = 0;
  virtual void SendCharacter(bool reusePrevious) = 0;
};
