// The game scene's effects catalogue: one-shot particle effects at given positions, the end-of-level
// confetti, the throttled coin-pickup haptic, bursts of coins flown from a button to the coin counter while
// paying them out, the prize-unlocked pop-up and the colour-button unlock. It also holds the greys of
// unavailable reward buttons and a developer flag that makes rewarded videos count as unavailable.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine
class ICoinsButton;
class ZelvoCoin;

// API
//   static get()                                 the scene's effects manager, found on first use
//   MakeSpawnEffect / MakeExplosion / MakeStoneBreaking (+ light haptic) / MakeEnergyNova / MakeReviveBeam /
//   MakeCoinsBlast / MakeCoinPickup (faces the camera) (position)   a copy of the template, left to play out
//   MakeFinalConfettiExplosion(), ActivateHeartStream(), MakeConfettiShower()   play scene effects
//   CoinVibration()                              light haptic, at most one per vibrationRate seconds
//   MakeExplosiveCoin(position, centre)          a coin thrown out by an explosion
//   InstantateCoinBundle(parent)                 the first coin bundle under `parent`; 15 more level coins
//   ClaimCoins(button, endCallback, currency, spawningRadius, scaleMutliplier)   coin burst paying `currency`
//   ShowUnblockedPrize(sprite)                   the prize pop-up
//   ColorButtonUnlockEffect(button, colour, endCallback)   shake, splash of particles, then the callback
//   static LifetimeOf(effect)                    seconds until every particle of a one-shot effect is gone
class FxManager : public engine::Behaviour {
  ENGINE_COMPONENT(FxManager, engine::Behaviour)
 public:
  static constexpr float kExplosiveCoinForce = 0.5f;
  static constexpr float kExplosiveCoinRadius = 5.f;
  static constexpr float kExplosiveCoinUpwards = 2.f;
  static constexpr float kBundleColliderSize = 12.f;
  static constexpr int kBundleCoins = 15;
  static constexpr float kCoinOffsetSeconds = 0.1f;
  static constexpr float kMinFlightSeconds = 0.3f;
  static constexpr float kMaxFlightSeconds = 0.6f;
  static constexpr float kCoinShrinkSeconds = 0.3f;
  static constexpr float kUnlockShakeSeconds = 0.75f;
  static constexpr float kInViewDistance = 8.f;

  static FxManager* get();

  // One-shot templates (copied) and scene effects (played in place: confetti, hearts).
  engine::Ref<engine::ParticleSystem> confettiExplosion, heartStream, coinPickup, coinsBlast, energyNova,
      reviveBeam, stoneBreaking, spawnParticles, explosion, burningParticles;
  // Held with the data; the game does not use them.
  engine::Ref<engine::ParticleSystem> waterSplash, fishSplash, bubblyBackground, bubblesTransition;
  engine::Ref<engine::Transform> cameraTransform;  // the main camera, cached at start
  std::vector<engine::Ref<engine::GameObject>> coinBundles;
  engine::Ref<engine::GameObject> confetiShower;
  // Coin burst.
  float spawningRadius = 40.f;
  float initialDelay = 0.f;
  float delayIncrement = 0.05f;
  engine::Ref<engine::GameObject> coinPrefab;
  int totalCoins = 10;
  float scaleMutliplier = 1.f;
  engine::AnimationCurve coinPrefabMovement;
  engine::Ref<ZelvoCoin> zelvoCoinPrefab;
  // Prize pop-up.
  engine::Ref<engine::GameObject> prizeUnlockCanvas, prizePlaceholder, blackPanel;
  // Coin haptic.
  float coinsLastVibration = 0.f;
  float vibrationRate = 0.075f;
  engine::Ref<engine::GameObject> unlockingParticlesPrefab;
  // Greys of unavailable reward buttons.
  engine::Color mainGrayColor{0.6f, 0.6f, 0.6f, 1.f};
  engine::Color mainOutlineGrayColor{0.43f, 0.43f, 0.43f, 1.f};
  engine::Color mainDetailsGrayColor{0.77f, 0.77f, 0.77f, 1.f};
  bool noConexionDebugMode = false;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  engine::GameObject* MakeSpawnEffect(engine::Vector3 position) { return MakeOneShot(spawnParticles, position); }
  engine::GameObject* MakeExplosion(engine::Vector3 position) { return MakeOneShot(explosion, position); }
  engine::GameObject* MakeStoneBreaking(engine::Vector3 position);
  engine::GameObject* MakeEnergyNova(engine::Vector3 position) { return MakeOneShot(energyNova, position); }
  engine::GameObject* MakeReviveBeam(engine::Vector3 position) { return MakeOneShot(reviveBeam, position); }
  engine::GameObject* MakeCoinsBlast(engine::Vector3 position) { return MakeOneShot(coinsBlast, position); }
  engine::GameObject* MakeCoinPickup(engine::Vector3 position);
  void MakeFinalConfettiExplosion();
  void ActivateHeartStream();
  void MakeConfettiShower();
  void CoinVibration();
  ZelvoCoin* MakeExplosiveCoin(engine::Vector3 position, engine::Vector3 centerExplosion);
  engine::GameObject* InstantateCoinBundle(engine::Transform* parent);
  void ClaimCoins(ICoinsButton* coinsButton, std::function<void()> endCallback, int currency, float radius,
                  float scale);
  void ShowUnblockedPrize(const std::string& prizeSprite);
  void ColorButtonUnlockEffect(engine::GameObject* colorButton, engine::Color splashColor,
                               std::function<void()> endCallback);

  static float LifetimeOf(const engine::GameObject* effect);

 private:
  engine::Subscription links_[6];
  static void PlaceInView(engine::GameObject* effect, float up);
  engine::GameObject* MakeOneShot(const engine::ParticleSystem* effect, engine::Vector3 position);
  engine::Routine CoinBurst(engine::Ref<engine::Transform> source, std::function<void()> endCallback, int currency);
  engine::Routine UnlockSplash(engine::Ref<engine::GameObject> button, engine::Color splashColor,
                               std::function<void()> endCallback);
};
