// The player's control of the monster: the modelling-zone fighter that is drawn on, the ground fighter sent
// into the level, its movement from the joystick every physics step, the attack decision while it stands
// still, the end of the level when it dies, revival, the victory celebration, and the kept monster that
// survives the reload into the next level.
#pragma once
#include <vector>

#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/drawing/IMonsterHost.h"

namespace engine {
class Transform;
}
class Stickman;
class StickmanDefender;

// API
//   static get()                     the scene's player control, found on first use
//   NewDefender()                    a new modelling-zone fighter from a random template
//   SendCharacter(reusePrevious)     the ground fighter (or the kept monster) enters play
//   Move(axes)                       joystick value (the knob's value event)
//   Activate/DeactivateCharacterMovement()
//   SaveCurrentDefender()            keep the ground fighter for the next level
//   DestroyPreviousCharacter()       drop the kept monster
//   OnRewardSeen()                   revive after the save-me video
//   ShowCelebration(win)             the victory walk and dance
//   ToggleAttachPoints()             on the modelling-zone fighter
//   AttackBehaviour()                the per-step attack decision
//   state()                          joystick value, sent fighter, the kept monster taken over
//   static previousDefender()        the kept monster (class-wide, survives reloads)
class CharacterManager : public engine::Behaviour, public IMonsterHost {
  ENGINE_COMPONENT(CharacterManager, engine::Behaviour)
 public:
  static constexpr float kBossCelebrationDelay = 0.1f;
  static constexpr float kCelebrationDelay = 0.3f;

  static CharacterManager* get();
  static StickmanDefender* previousDefender();
  static void setPreviousDefender(StickmanDefender* d);

  bool invertControls = false;
  std::vector<engine::Ref<StickmanDefender>> defenderPrefabs;
  engine::Ref<engine::Transform> modelingZone;
  engine::Ref<engine::Transform> spawnZone;
  engine::Ref<StickmanDefender> currentDefender;
  engine::Ref<StickmanDefender> currentGroundDefender;
  engine::Event<Stickman*> onStickmanDie;
  bool characterMovementDisable = false;
  bool moveByTransform = false;
  float speed = 5.f;
  bool characterCanMove = true;
  float speedMultiplier = 1.f;

  // What the level's run changes; not read from the data.
  struct State {
    float _horizontalMovement = 0.f;  // the joystick's last value
    float _verticalMovement = 0.f;
    bool startedMoving = false;
    engine::Vector3 fixedLookPoint;
    bool sent = false;  // the fighter went into play in this scene
    engine::Ref<StickmanDefender> takenOver;  // the kept monster handed to the drawing screen as its fighter
  };
  const State& state() const { return state_; }

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

  void NewDefender();
  void SendCharacter(bool reusePrevious) override;
  void Move(engine::Vector2 newMovement);
  void DeactivateCharacterMovement() { characterMovementDisable = true; }
  void ActivateCharacterMovement() { characterMovementDisable = false; }
  void SaveCurrentDefender();
  void DestroyPreviousCharacter();
  void OnRewardSeen();
  void ShowCelebration(bool win);
  void ToggleAttachPoints();
  void AttackBehaviour();
  void OnDefenderDie(Stickman* defender);

  // IMonsterHost.
  engine::GameObject* CurrentDefender() const override;
  engine::GameObject* CurrentGroundDefender() const override;
  engine::GameObject* PreviousDefender() const override;
  void SetCurrentDefender(engine::GameObject* fighter) override;
  void ForgetPreviousDefender() override { setPreviousDefender(nullptr); }

 private:
  State state_;
  engine::Subscription onDie_, onGameStart_, onCelebration_;
  engine::Routine ActivateAnimatorNextFrame(engine::Ref<StickmanDefender> defender);
  engine::Routine Celebrate(float delay);
  // Drawn parts hang under the modelling-zone fighter's attach points; the fighter sent into play takes them.
  void MoveDrawnParts(StickmanDefender* from, StickmanDefender* to);
};
