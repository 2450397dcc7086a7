/*
 * Plays visual effects and the coin rewards that go with some of them. Awake links combat, enemy
 * and level events to the Make methods, so the senders need no reference to this object.
 * MakeOneShot copies a template and removes the copy after the time LifetimeOf works out, while
 * PlaceInView moves whole-screen effects before the camera to be played in place. Coin claims and
 * colour unlocks run as routines that carry their Refs and callback across the waits.
 */
#include "game/fx/FxManager.h"

#include <algorithm>

#include "engine/core/SceneSingleton.h"
#include "engine/content/Fields.h"
#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Haptics.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "game/combat/CombatLinks.h"
#include "game/enemies/EnemyLinks.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelLoopLinks.h"
#include "game/rewards/CurrencyManager.h"
#include "game/common/ICoinsButton.h"
#include "game/rewards/ZelvoCoin.h"
#include "game/fx/SoundCues.h"

ENGINE_DEFINE_COMPONENT(FxManager) {
  f.Field("confettiExplosion", &FxManager::confettiExplosion)
      .Field("heartStream", &FxManager::heartStream)
      .Field("coinPickup", &FxManager::coinPickup)
      .Field("coinsBlast", &FxManager::coinsBlast)
      .Field("energyNova", &FxManager::energyNova)
      .Field("reviveBeam", &FxManager::reviveBeam)
      .Field("stoneBreaking", &FxManager::stoneBreaking)
      .Field("spawnParticles", &FxManager::spawnParticles)
      .Field("explosion", &FxManager::explosion)
      .Field("burningParticles", &FxManager::burningParticles)
      .Field("waterSplash", &FxManager::waterSplash)
      .Field("fishSplash", &FxManager::fishSplash)
      .Field("bubblyBackground", &FxManager::bubblyBackground)
      .Field("bubblesTransition", &FxManager::bubblesTransition)
      .Field("cameraTransform", &FxManager::cameraTransform)
      .Field("coinBundles", &FxManager::coinBundles)
      .Field("confetiShower", &FxManager::confetiShower)
      .Field("spawningRadius", &FxManager::spawningRadius)
      .Field("initialDelay", &FxManager::initialDelay)
      .Field("delayIncrement", &FxManager::delayIncrement)
      .Field("coinPrefab", &FxManager::coinPrefab)
      .Field("totalCoins", &FxManager::totalCoins)
      .Field("scaleMutliplier", &FxManager::scaleMutliplier)
      .Field("coinPrefabMovement", &FxManager::coinPrefabMovement)
      .Field("zelvoCoinPrefab", &FxManager::zelvoCoinPrefab)
      .Field("prizeUnlockCanvas", &FxManager::prizeUnlockCanvas)
      .Field("prizePlaceholder", &FxManager::prizePlaceholder)
      .Field("blackPanel", &FxManager::blackPanel)
      .Field("vibrationRate", &FxManager::vibrationRate)
      .Field("unlockingParticlesPrefab", &FxManager::unlockingParticlesPrefab)
      .Field("mainGrayColor", &FxManager::mainGrayColor)
      .Field("mainOutlineGrayColor", &FxManager::mainOutlineGrayColor)
      .Field("mainDetailsGrayColor", &FxManager::mainDetailsGrayColor)
      .Field("noConexionDebugMode", &FxManager::noConexionDebugMode)
      .Method("MakeFinalConfettiExplosion", &FxManager::MakeFinalConfettiExplosion)
      .Method("ActivateHeartStream", &FxManager::ActivateHeartStream)
      .Method("MakeConfettiShower", &FxManager::MakeConfettiShower)
      .Method("CoinVibration", &FxManager::CoinVibration);
}

namespace {
using engine::GameObject;
using engine::Vector3;

// Leaves the tween's own ease in place when the curve has fewer than two keys, too few to describe
// a course from start to end.
void SetCurveEase(engine::Tween& t, const engine::AnimationCurve& curve) {
  if (curve.length() >= 2) t.SetEase(curve);
}
}  // namespace

FxManager* FxManager::get() { return engine::SceneSingleton<FxManager>::Get(true); }

void FxManager::Awake() {
  engine::SceneSingleton<FxManager>::Set(this);
  auto& combat = CombatLinks::get();
  links_[0] = combat.makeReviveBeam.Subscribe([this](Vector3 p) { MakeReviveBeam(p); });
  links_[1] = combat.makeEnergyNova.Subscribe([this](Vector3 p) { MakeEnergyNova(p); });
  links_[2] = combat.makeStoneBreaking.Subscribe([this](Vector3 p) { MakeStoneBreaking(p); });
  links_[3] = EnemyLinks::get().makeSpawnEffect.Subscribe([this](Vector3 p) { MakeSpawnEffect(p); });
  links_[4] = LevelLoopLinks::get().fireFinalConfetti.Subscribe([this] { MakeFinalConfettiExplosion(); });
  engine::Ref<FxManager> self(this);
  // An assigned function, not a subscription, so OnDestroy has to empty it by hand. The Ref lets
  // it return null once the manager has gone.
  combat.burningParticles = [self]() -> GameObject* {
    return self && self->burningParticles ? self->burningParticles->gameObject() : nullptr;
  };
}

void FxManager::Start() {
  if (engine::Camera* cam = engine::Camera::main()) cameraTransform = cam->transform();
}

void FxManager::OnDestroy() {
  engine::SceneSingleton<FxManager>::Clear(this);
  CombatLinks::get().burningParticles = nullptr;
}

void FxManager::Update() {
  coinsLastVibration -= engine::Time::deltaTime();
  if (engine::Application::isEditor() && engine::Input::GetKeyDown(engine::KeyCode::D))
    noConexionDebugMode = !noConexionDebugMode;
}

// Finds how long the slowest particle system in the object can stay visible. A particle born at
// the end of the emission still has its whole lifetime, so the three times add up: delay 0.5,
// duration 2 and longest lifetime 1 give 3.5 s. Inactive children count too, and a null object
// gives 0.
float FxManager::LifetimeOf(const GameObject* effect) {
  float longest = 0.f;
  if (!effect) return longest;
  for (auto* ps : effect->GetComponentsInChildren<engine::ParticleSystem>(true))
    longest = std::max(longest, ps->startDelay + ps->duration + ps->startLifetime.max);
  return longest;
}

// Places the copy with the template's own rotation and returns null without a template. A copy
// that does not loop is destroyed on a timer, so a caller must not keep the raw pointer for later.
GameObject* FxManager::MakeOneShot(const engine::ParticleSystem* effect, Vector3 position) {
  if (!effect) return nullptr;
  GameObject* copy = engine::Instantiate(effect->gameObject(), position, effect->transform()->rotation());
  if (!copy) return nullptr;
  // A template kept in the scene is inactive; its copies play.
  copy->SetActive(true);
  // Left to play out, then removed; a looping effect stays until its scene goes.
  bool loops = false;
  for (auto* ps : copy->GetComponentsInChildren<engine::ParticleSystem>(true)) loops = loops || ps->looping;
  // The extra 0.1 s is a margin after the last particle: a 3.5 s effect goes at 3.6 s.
  if (!loops) engine::Destroy(copy, LifetimeOf(copy) + 0.1f);
  return copy;
}

GameObject* FxManager::MakeStoneBreaking(Vector3 position) {
  engine::Haptics::Play(engine::HapticKind::Light);
  return MakeOneShot(stoneBreaking, position);
}

GameObject* FxManager::MakeCoinPickup(Vector3 position) {
  GameObject* copy = MakeOneShot(coinPickup, position);
  if (copy && cameraTransform) copy->transform()->LookAt(cameraTransform->position());
  return copy;
}

// Scene effects of the whole screen play where the player looks: in front of the main camera.
void FxManager::PlaceInView(GameObject* effect, float up) {
  engine::Camera* cam = engine::Camera::main();
  if (!effect || !cam) return;
  const engine::Transform* c = cam->transform();
  effect->transform()->setPosition(c->position() + c->forward() * kInViewDistance + c->up() * up);
}

void FxManager::MakeFinalConfettiExplosion() {
  if (!confettiExplosion) return;
  // Negative, so below the centre of the view: 0.4 of the distance is about 22 degrees under the
  // line of sight.
  PlaceInView(confettiExplosion->gameObject(), -kInViewDistance * 0.4f);
  confettiExplosion->Play();
}

void FxManager::ActivateHeartStream() {
  if (heartStream) heartStream->Play();
}

void FxManager::MakeConfettiShower() {
  if (!confetiShower) return;
  if (!confetiShower->activeSelf()) confetiShower->SetActive(true);
  PlaceInView(confetiShower.get(), kInViewDistance * 0.5f);
  for (auto* ps : confetiShower->GetComponentsInChildren<engine::ParticleSystem>(true)) ps->Play(false);
}

void FxManager::CoinVibration() {
  // Calls that come too soon are dropped, not queued. Update counts the value down, so with
  // vibrationRate 0.1 many calls in one frame give one pulse, and the next needs more than 0.1 s.
  if (coinsLastVibration >= 0.f) return;
  engine::Haptics::Play(engine::HapticKind::Light);
  coinsLastVibration = vibrationRate;
}

ZelvoCoin* FxManager::MakeExplosiveCoin(Vector3 position, Vector3 centerExplosion) {
  if (!zelvoCoinPrefab) return nullptr;
  ZelvoCoin* coin = engine::Instantiate(zelvoCoinPrefab.get(), position, engine::Quaternion::identity());
  if (!coin) return nullptr;
  auto* body = coin->GetComponent<engine::Rigidbody>();
  if (!body) body = coin->gameObject()->AddComponent<engine::Rigidbody>();
  body->AddExplosionForce(kExplosiveCoinForce, centerExplosion, kExplosiveCoinRadius, kExplosiveCoinUpwards,
                          engine::ForceMode::Impulse);
  return coin;
}

GameObject* FxManager::InstantateCoinBundle(engine::Transform* parent) {
  if (coinBundles.empty() || !coinBundles.front() || !parent) return nullptr;
  GameObject* bundle = engine::Instantiate(coinBundles.front().get(), parent->position(),
                                           coinBundles.front()->transform()->rotation(), parent);
  if (!bundle) return nullptr;
  bundle->transform()->setLocalScale(Vector3::one());
  for (ZelvoCoin* coin : bundle->GetComponentsInChildren<ZelvoCoin>(true)) coin->MakeBiggerCollider(kBundleColliderSize);
  // The count rises by the fixed kBundleCoins as soon as the bundle appears, however many coins it
  // holds.
  if (GameManager* gm = GameManager::get()) gm->currentCoinCount += kBundleCoins;
  return bundle;
}

// Starts a coin burst from the button. A radius of 0 keeps the present spawningRadius; another
// value replaces it for later claims too, while the scale is overwritten on each call. The button
// may be null: no coins fly, yet the currency is still paid.
void FxManager::ClaimCoins(ICoinsButton* coinsButton, std::function<void()> endCallback, int currency, float radius,
                           float scale) {
  if (radius != 0.f) spawningRadius = radius;
  scaleMutliplier = scale;
  engine::Transform* source = coinsButton ? coinsButton->GetCoinPosition() : nullptr;
  StartRoutine(CoinBurst(engine::Ref<engine::Transform>(source), std::move(endCallback), currency));
}

// Runs in stages: an optional delay, coins spawned and spread in turn, a flight to the counter
// that pays on landing, then the callback. The source is a Ref because it can vanish during the
// first wait; in that case no coins are made and the whole sum is paid as the remainder.
engine::Routine FxManager::CoinBurst(engine::Ref<engine::Transform> source, std::function<void()> endCallback,
                                     int currency) {
  if (initialDelay > 0.f) co_await engine::Wait::Seconds(initialDelay);
  std::vector<engine::Ref<GameObject>> coins;
  if (source && coinPrefab) {
    for (int i = 0; i < totalCoins; ++i) {
      GameObject* coin = engine::Instantiate(coinPrefab.get(), source->position(), engine::Quaternion::identity(),
                                             source.get());
      if (!coin) continue;
      coin->SetActive(true);
      coin->transform()->setLocalScale(source->localScale() * scaleMutliplier);
      const Vector3 offset(engine::Random::Range(-spawningRadius, spawningRadius),
                           engine::Random::Range(-spawningRadius, spawningRadius), 0.f);
      // Each coin starts delayIncrement after the one before: at 0.05 the third, i = 2, moves at
      // 0.1 s.
      engine::Tweens::Move(coin->transform(), offset, kCoinOffsetSeconds).SetRelative().SetDelay(i * delayIncrement);
      coins.emplace_back(coin);
    }
  }
  // The last spread starts one increment before this wait ends, so the flights begin only after
  // every spread has started.
  co_await engine::Wait::Seconds(static_cast<float>(totalCoins) * delayIncrement);
  // Every flying coin carries an equal share; what does not divide is paid at once. No coin: all at once.
  const int flying = static_cast<int>(coins.size());
  // A currency of 100 over 8 coins gives 12 each and 4 left over; 5 over 8 gives 0 each and all 5
  // left over.
  const int perCoin = flying > 0 ? currency / flying : 0;
  const int remainder = flying > 0 ? currency % flying : currency;
  CurrencyManager* currencyManager = CurrencyManager::get();
  engine::Image* counter = currencyManager ? currencyManager->currencyImage.get() : nullptr;
  for (auto& coin : coins) {
    if (!coin) continue;
    engine::Transform* t = coin->transform();
    // With no counter to fly to, the coin's target is its own position, but the tween still
    // completes and runs the payment below.
    const Vector3 target = counter ? counter->transform()->position() : t->position();
    auto flight = engine::Tweens::Move(t, target, engine::Random::Range(kMinFlightSeconds, kMaxFlightSeconds));
    SetCurveEase(flight, coinPrefabMovement);
    engine::Ref<GameObject> held = coin;
    flight.OnComplete([held, perCoin] {
      // Paid before the coin is tested, so the share does not depend on the coin object lasting
      // through the flight.
      if (CurrencyManager* c = CurrencyManager::get()) c->AddCoins(perCoin);
      SoundCues::Fire("CoinCounted");
      if (!held) return;
      engine::Tweens::Scale(held->transform(), 0.f, kCoinShrinkSeconds).OnComplete([held] {
        if (held) engine::Destroy(held.get());
      });
    });
  }
  if (currencyManager && remainder != 0) currencyManager->AddCoins(remainder);
  // No flight takes longer than kMaxFlightSeconds, so the callback comes after the landings, with
  // a second to spare.
  co_await engine::Wait::Seconds(kMaxFlightSeconds + 1.f);
  if (endCallback) endCallback();
}

// Shows the prize over a darkened screen, then hides both again. Each tween runs out and back as
// two loops: the panel takes 1 s each way, 2 s in all, and the canvas 1.5 s each way, 3 s in all.
// The resting colour and scale are read from the objects at the start, so both must be at rest
// when this is called. Nothing happens unless canvas and panel are both set.
void FxManager::ShowUnblockedPrize(const std::string& prizeSprite) {
  if (!prizeUnlockCanvas || !blackPanel) return;
  prizeUnlockCanvas->SetActive(true);
  blackPanel->SetActive(true);
  engine::Transform* canvasT = prizeUnlockCanvas->transform();
  const Vector3 canvasScale = canvasT->localScale();
  if (auto* panel = blackPanel->GetComponent<engine::Image>()) {
    const engine::Color colour = panel->color;
    panel->color = colour.WithAlpha(0.f);
    engine::Ref<engine::Image> held(panel);
    engine::UiTweens::Fade(panel, colour.a, 1.f)
        .SetLoops(2, engine::LoopType::Yoyo)
        .SetEase(engine::Ease::InOutSine)
        .OnComplete([held, colour] {
          if (!held) return;
          held->gameObject()->SetActive(false);
          // The fade ended at alpha 0, so the resting colour is put back for the next call to
          // read.
          held->color = colour;
        });
  }
  if (prizePlaceholder)
    if (auto* image = prizePlaceholder->GetComponent<engine::Image>()) image->sprite = prizeSprite;
  canvasT->setLocalScale(Vector3::zero());
  engine::Ref<GameObject> canvas = prizeUnlockCanvas;
  engine::Tweens::Scale(canvasT, canvasScale, 1.5f)
      .SetLoops(2, engine::LoopType::Yoyo)
      .SetEase(engine::Ease::InOutSine)
      .OnComplete([canvas, canvasScale] {
        if (!canvas) return;
        canvas->SetActive(false);
        // The scale ended at zero; left so, the next call would take zero as the full size.
        canvas->transform()->setLocalScale(canvasScale);
      });
}

// Shakes the button, then bursts particles in the given colour. Without a button the callback runs
// at once, before this method returns.
void FxManager::ColorButtonUnlockEffect(GameObject* colorButton, engine::Color splashColor,
                                        std::function<void()> endCallback) {
  if (!colorButton) {
    if (endCallback) endCallback();
    return;
  }
  engine::Tweens::ShakeScale(colorButton->transform(), kUnlockShakeSeconds, 1.f, 20, 90.f, true);
  StartRoutine(UnlockSplash(engine::Ref<GameObject>(colorButton), splashColor, std::move(endCallback)));
}

engine::Routine FxManager::UnlockSplash(engine::Ref<GameObject> button, engine::Color splashColor,
                                        std::function<void()> endCallback) {
  co_await engine::Wait::Seconds(kUnlockShakeSeconds);
  // If the button has gone during the shake, the splash is skipped but the callback still runs.
  if (button && unlockingParticlesPrefab) {
    GameObject* splash = engine::Instantiate(unlockingParticlesPrefab.get(), button->transform());
    if (splash) {
      splash->SetActive(true);
      for (auto* ps : splash->GetComponentsInChildren<engine::ParticleSystem>(true)) ps->startColor = splashColor;
      if (auto* root = splash->GetComponent<engine::ParticleSystem>()) root->Play();
      engine::Destroy(splash, LifetimeOf(splash) + 0.1f);
    }
  }
  // Runs as the splash begins, not when it has played out.
  if (endCallback) endCallback();
}
