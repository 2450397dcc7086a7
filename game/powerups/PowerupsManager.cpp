#include "game/powerups/PowerupsManager.h"

#include <algorithm>

#include "engine/content/Fields.h"
#include "engine/core/SceneSingleton.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/CharacterManager.h"
#include "game/combat/HealthBarController.h"
#include "game/combat/HealthBarFit.h"
#include "game/combat/PowerUpBarController.h"
#include "game/combat/StickmanDefender.h"
#include "game/flow/LevelLoopLinks.h"
#include "game/powerups/Powerup.h"
#include "game/powerups/PowerupUIView.h"
#include "game/ui/UIManager.h"

namespace {
// HUD entries stand in a column under the panel's top, oldest first, one entry height (84) plus a gap apart.
constexpr float kHudEntryStep = 92.f;
void StackHudEntries(const std::vector<ActivePowerup>& list) {
  float y = 0.f;
  for (const ActivePowerup& e : list) {
    if (!e.uiView) continue;
    if (auto* rect = dynamic_cast<engine::RectTransform*>(e.uiView->transform())) {
      rect->setAnchoredPosition({0.f, y});
      y -= kHudEntryStep;
    }
  }
}
}  // namespace

ENGINE_DEFINE_COMPONENT(PowerupsManager) {
  f.Field("powerupIcons", &PowerupsManager::powerupIcons)
      .Field("powerBarPrefab", &PowerupsManager::powerBarPrefab)
      .Field("barsSpacing", &PowerupsManager::barsSpacing)
      .Field("powerupQueuing", &PowerupsManager::powerupQueuing)
      .Method("RemoveAllPowerups", &PowerupsManager::RemoveAllPowerups);
}

using engine::Vector3;

PowerupsManager* PowerupsManager::get() { return engine::SceneSingleton<PowerupsManager>::Get(true); }

void PowerupsManager::Awake() {
  engine::SceneSingleton<PowerupsManager>::Set(this);
  endLink_ = LevelLoopLinks::get().removeAllPowerups.Subscribe([this] { RemoveAllPowerups(); });
}

void PowerupsManager::OnDestroy() { engine::SceneSingleton<PowerupsManager>::Clear(this); }

std::string PowerupsManager::TypeToImageName(PowerupType type) {
  switch (type) {
    case PowerupType::VELOCITY: return "PowerIcon_Velocity";
    case PowerupType::FORCE: return "PowerIcon_Force";
    case PowerupType::TRIPLE_SHOT: return "PowerIcon_Triple_Shot";
    case PowerupType::SHIELD: return "PowerIcon_Shield";
    case PowerupType::SIZE: return "PowerIcon_Size";
    case PowerupType::MAGNET: return "PowerIcon_Magnet";
    case PowerupType::HEALTH: return "PowerIcon_Health";
    case PowerupType::MOVE_AND_SHOOT: return "PowerIcon_MoveAndShoot";
    default: return kDefaultIconName;
  }
}

const PowerupIcon* PowerupsManager::FindIcon(PowerupType type) const {
  const std::string name = TypeToImageName(type);
  for (const char* wanted : {name.c_str(), kDefaultIconName})
    for (const PowerupIcon& icon : powerupIcons)
      if (icon.name == wanted) return &icon;
  return nullptr;
}

StickmanDefender* PowerupsManager::character() const {
  CharacterManager* cm = CharacterManager::get();
  return cm ? cm->currentGroundDefender.get() : nullptr;
}

HealthBarController* PowerupsManager::HealthBar() {
  StickmanDefender* monster = character();
  HealthBarController* bar = monster ? monster->healthBarController.get() : nullptr;
  if (bar && !healthBarTransform) healthBarTransform = bar->transform();
  if (bar && !healthBaseKnown_) {
    healthBaseKnown_ = true;
    healthBaseOffset_ = bar->localOffset;
  }
  return bar;
}

// A health bar fitted to the drawing moves with the drawing's top: the bars then ride on it, stacked above it in
// its own space, so they never cross it nor the head whatever height the monster was drawn.
engine::Transform* PowerupsManager::FittedHealthBar() {
  HealthBarController* health = HealthBar();
  return health && health->GetComponent<HealthBarFit>() ? health->transform() : nullptr;
}

// The bars' first slot in their parent's space: one step above a fitted health bar, else the monster's
// placeholder, else where its health bar sits.
Vector3 PowerupsManager::BarsOrigin(StickmanDefender* monster) {
  if (FittedHealthBar()) return Vector3::up() * barsSpacing;
  if (monster->bottomBarPlaceholder) return monster->bottomBarPlaceholder->localPosition();
  HealthBar();
  return monster->transform()->InverseTransformVector(healthBaseOffset_);
}

bool PowerupsManager::AddPowerup(Powerup* powerUp) {
  StickmanDefender* monster = powerUp->character ? powerUp->character.get() : character();
  if (monster && powerBarPrefab) {
    engine::Transform* fitted = FittedHealthBar();
    engine::Transform* mt = fitted ? fitted : monster->transform();
    const Vector3 at = mt->TransformPoint(BarsOrigin(monster));
    // On the health bar the bars face the camera with it; on the monster they keep the template's turn.
    const engine::Quaternion turn = fitted ? fitted->rotation() : powerBarPrefab->transform()->rotation();
    PowerUpBarController* bar = engine::Instantiate(powerBarPrefab.get(), at, turn, mt);
    if (bar) {
      bar->gameObject()->SetActive(true);
      bar->ResetBar();
      powerUp->assignedPowerBar = bar;
      powerUp->ApplyPowerbarColor();
      ShowIconOnBar(bar, FindIcon(powerUp->powerType));
      activePowerBars.emplace_back(bar);
    }
    RedistributeBars();
  }
  const bool queued = powerupQueuing && !activePowersList.empty();

  const PowerupIcon* icon = FindIcon(powerUp->powerType);
  const std::string sprite = icon ? icon->sprite : std::string();
  PowerupUIView* view = nullptr;
  if (UIManager* hud = UIManager::get())
    if (engine::GameObject* go = hud->CreatePowerupView(sprite, powerUp->duration, powerupQueuing))
      view = go->GetComponent<PowerupUIView>();
  if (view) {
    // The HUD hands the entry over hidden; it shows once it belongs to a running or queued power-up.
    view->gameObject()->SetActive(true);
    // The HUD set it up for the queuing mode; the one that runs at once shows its seconds from the first frame.
    if (queued) view->SetInQueue();
    else view->UpdateTimeLeft(PowerupUIView::SecondsShown(powerUp->duration));
  }

  ActivePowerup entry;
  entry.type = powerUp->powerType;
  entry.icon = sprite;
  entry.timeLeft = powerUp->duration;
  entry.uiView = view;
  entry.isInQueue = queued;
  entry.powerup = powerUp;
  activePowersList.push_back(entry);
  StackHudEntries(activePowersList);
  return queued;
}

// A bar with an icon image ("Icon/Glyph") shows which power-up it counts down.
void PowerupsManager::ShowIconOnBar(PowerUpBarController* bar, const PowerupIcon* icon) {
  engine::Transform* glyph = icon ? bar->transform()->Find(kBarIconPath) : nullptr;
  engine::Image* image = glyph ? glyph->gameObject()->GetComponent<engine::Image>() : nullptr;
  if (!image) return;
  image->sprite = icon->sprite;
  image->color = icon->color;
}

void PowerupsManager::RemoveActivePowerup(Powerup* powerUp) {
  // The entry of this very power-up: two of one kind with different times must each end their own.
  auto it = std::find_if(activePowersList.begin(), activePowersList.end(),
                         [&](const ActivePowerup& e) { return e.powerup.get() == powerUp; });
  if (it == activePowersList.end()) return;
  if (it->uiView) it->uiView->Disable();
  if (!isEndGame) {
    activePowersList.erase(it);
    StackHudEntries(activePowersList);
  }

  if (PowerUpBarController* bar = powerUp->assignedPowerBar.get()) {
    activePowerBars.erase(std::remove_if(activePowerBars.begin(), activePowerBars.end(),
                                         [&](const engine::Ref<PowerUpBarController>& b) { return b.get() == bar || !b; }),
                          activePowerBars.end());
    engine::Destroy(bar->gameObject());
  }
  powerUp->assignedPowerBar = nullptr;

  // The next one in the queue starts now; at the level's end nothing starts again.
  if (!isEndGame && powerupQueuing && !activePowersList.empty()) {
    ActivePowerup& next = activePowersList.front();
    next.isInQueue = false;
    if (Powerup* p = next.powerup.get()) {
      p->isInQueue = false;
      if (!p->applied()) {
        p->ApplyEffects();
        p->SpawnPickEffects();
      }
    }
  }
  RedistributeBars();
}

void PowerupsManager::RemoveAllPowerups() {
  isEndGame = true;
  // Entries stay in the list while the level ends, so the walk sees every one of them.
  for (size_t i = 0; i < activePowersList.size(); ++i)
    if (Powerup* p = activePowersList[i].powerup.get()) p->StopEffects();
  activePowersList.clear();
}

void PowerupsManager::RedistributeBars() {
  StickmanDefender* monster = character();
  if (!monster) return;
  HealthBarController* health = FittedHealthBar() ? nullptr : HealthBar();
  const Vector3 origin = BarsOrigin(monster);
  const Vector3 step = Vector3::up() * barsSpacing;
  int n = 0;
  for (auto& bar : activePowerBars) {
    if (!bar) continue;
    engine::Tweens::Kill(bar->transform());
    engine::Tweens::LocalMove(bar->transform(), origin + step * static_cast<float>(n), kBarMoveSeconds);
    ++n;
  }
  if (health) {
    // The health bar keeps a world offset above the monster: move that offset up by the stack.
    engine::Ref<HealthBarController> ref(health);
    const Vector3 end = healthBaseOffset_ + monster->transform()->TransformVector(step * static_cast<float>(n));
    engine::Tweens::Kill(&health->localOffset);
    engine::Tweens::To([ref] { return ref ? ref->localOffset : Vector3(); },
                       [ref](Vector3 v) {
                         if (ref) ref->localOffset = v;
                       },
                       end, kBarMoveSeconds)
        .SetTarget(&health->localOffset);
  }
}

void PowerupsManager::Update() {
  const float dt = engine::Time::deltaTime();
  // A waiting entry keeps its empty text; the running ones (all of them without queuing) count down.
  for (ActivePowerup& e : activePowersList) {
    if (e.isInQueue) continue;
    e.timeLeft -= dt;
    if (e.uiView) e.uiView->UpdateTimeLeft(PowerupUIView::SecondsShown(e.timeLeft));
  }
}
