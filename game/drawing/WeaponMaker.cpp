/*
 * Collects drawn strokes and a picked ready-made weapon into one object and hands it to the
 * fighter. currentWeapon_ is the root that new strokes join; currentDrawnWeapon_ remembers the
 * root made from strokes, even while a ready-made copy carries it. weaponParts_ lists the parts in
 * the order they were added, and Undo takes them from the back. AssignWeaponToArm comes last, once
 * there is a weapon and a monster to hold it.
 */
#include "game/drawing/WeaponMaker.h"

#include "engine/anim/Animator.h"
#include "engine/content/Fields.h"
#include "engine/core/Debug.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tube/TubeRenderer.h"
#include "game/drawing/CharacterMaker.h"
#include "game/drawing/DrawManager.h"
#include "game/drawing/DrawingScene.h"
#include "game/drawing/StrokeTube.h"
#include "game/drawing/IDrawnFighter.h"
#include "game/drawing/IReadyMadeWeapon.h"
#include "game/drawing/MonsterBodyPart.h"

#include <cmath>

using namespace engine;

ENGINE_DEFINE_COMPONENT(WeaponMaker) {
  f.Field("drawManager", &WeaponMaker::drawManager)
      .Field("minWeaponParts", &WeaponMaker::minWeaponParts)
      .Method("Undo", &WeaponMaker::Undo)
      .Method("DestroyCurrentWeapon", &WeaponMaker::DestroyCurrentWeapon)
      .Method("AdjustCurrent3DWeapon", &WeaponMaker::AdjustCurrent3DWeapon);
}

namespace {
bool IsZero(const Vector3& v) { return v.x == 0.f && v.y == 0.f && v.z == 0.f; }

// The search includes inactive children; a weapon made only of strokes normally has no fitting, so
// callers must accept null.
IReadyMadeWeapon* FittingOf(GameObject* weapon) {
  return weapon ? weapon->GetComponentInChildren<IReadyMadeWeapon>(true) : nullptr;
}
}  // namespace

void WeaponMaker::AddWeaponPart(LineRenderer* lineRenderer, MaterialPtr weaponPartMaterial, Transform* weaponParent,
                                float usedInkInBodyPart) {
  if (!lineRenderer) return;
  const StrokeTube::Brush brush = StrokeTube::BrushOf(drawManager.get(), std::move(weaponPartMaterial));

  // Undo hands the newest entry back through ReturnInk.
  inkBlocks_.push_back(usedInkInBodyPart);
  drawZoneParent_ = weaponParent;
  hasWeaponParts_ = true;

  GameObject* go = GameObject::Create(kWeaponPartName);
  int projectile = LayerMask::NameToLayer("Projectile");
  if (projectile >= 0) go->setLayer(projectile);
  // A tubeWidth of 0.3 gives a radius of 0.075, which Place shrinks by kPartScale to about 0.0094.
  // The points grow by drawScale and shrink by the same factor, so at 20 the stroke ends up 20 *
  // 0.125 = 2.5 times its drawn size.
  TubeRenderer* tube = StrokeTube::AddTube(go, *lineRenderer, brush.tubeWidth * 0.25f, brush.drawScale);
  StrokeTube::Place(go, *lineRenderer, kPartScale, brush.material);

  // The first stroke creates the root at its own position, and later ones join it with their world
  // pose kept. After a ready-made pick, currentWeapon_ is that copy, so new strokes attach
  // straight to it.
  if (!currentWeapon_) {
    GameObject* weapon = GameObject::Create(kWeaponName, weaponParent);
    weapon->transform()->setPosition(go->transform()->position());
    go->transform()->SetParent(weapon->transform(), true);
    currentWeapon_ = weapon;
    currentDrawnWeapon_ = weapon;
  } else {
    go->transform()->SetParent(currentWeapon_->transform(), true);
  }

  if (!go->GetComponent<MeshCollider>() && tube->mesh()) DrawingScene::AddTubeCollider(go, *tube, true);
  weaponParts_.emplace_back(go);
}

// Removes the previous ready-made weapon first, so a null template just clears it. The new copy
// appears only when the routine resumes on the next frame.
void WeaponMaker::Instantiate3DWeapon(GameObject* weapon, Vector3 weaponPosition) {
  if (current3DWeapon_) {
    GameObject* old = current3DWeapon_.get();
    // A drawn weapon carried by the old ready-made one goes with it.
    Destroy(old);
    if (currentWeapon_.get() == old) currentWeapon_ = nullptr;
    if (currentDrawnWeapon_ && currentDrawnWeapon_->transform()->IsChildOf(old->transform())) {
      currentDrawnWeapon_ = nullptr;
      currentWeapon_ = nullptr;
    }
    current3DWeapon_ = nullptr;
  }
  if (!weapon) return;
  if (weaponInstantiationLocked_) {
    StartRoutine(AppendPendingNextFrame());
    return;
  }
  // Held until the routine resumes, so a second call before then creates no second copy.
  weaponInstantiationLocked_ = true;
  StartRoutine(CreateReadyMadeNextFrame(Ref<GameObject>(weapon), weaponPosition));
}

Routine WeaponMaker::CreateReadyMadeNextFrame(Ref<GameObject> weapon, Vector3 position) {
  co_await Wait::NextFrame();
  // Released before the template is checked; otherwise a template destroyed during the wait would
  // leave the lock set for good.
  weaponInstantiationLocked_ = false;
  if (!weapon) co_return;
  GameObject* copy = Instantiate(weapon.get(), position, weapon->transform()->rotation());
  copy->SetActive(true);
  current3DWeapon_ = copy;
  // The drawn root moves under the copy but stays known as currentDrawnWeapon_, which lets Undo
  // free it again.
  if (currentWeapon_) currentWeapon_->transform()->SetParent(copy->transform(), true);
  currentWeapon_ = copy;
  hasWeaponParts_ = true;
  weaponParts_.emplace_back(copy);
}

Routine WeaponMaker::AppendPendingNextFrame() {
  co_await Wait::NextFrame();
  hasWeaponParts_ = true;
  weaponParts_.emplace_back(current3DWeapon_.get());
}

void WeaponMaker::AdjustCurrent3DWeapon() {
  GameObject* weapon = current3DWeapon_.get();
  IReadyMadeWeapon* fit = FittingOf(weapon);
  if (!fit) return;
  // A zero vector means the fitting sets nothing here, so the weapon keeps the rotation or scale
  // it has.
  if (!IsZero(fit->GetLocalRotationIngame())) weapon->transform()->setLocalEulerAngles(fit->GetLocalRotationIngame());
  if (!IsZero(fit->GetScaleIngame())) weapon->transform()->setLocalScale(fit->GetScaleIngame());
}

// Picks a part to hold the weapon, moves the weapon to that part's end, then gives it to the
// fighter. The first arm in the list wins, left or right. With no parts at all the weapon stays
// without a parent, but a fighter on the ground monster still receives it.
void WeaponMaker::AssignWeaponToArm(CharacterMaker* characterMaker) {
  GameObject* weapon = currentWeapon_.get();
  if (!weapon || !characterMaker) return;
  weapon->transform()->SetParent(nullptr, true);

  std::vector<MonsterBodyPart*> parts = characterMaker->GetMonsterParts();
  GameObject* ground = DrawingScene::CurrentGroundMonster();
  // Parts found on the ground monster are stored back in the character maker, so later callers get
  // them too.
  if (parts.empty() && ground) {
    parts = ground->GetComponentsInChildren<MonsterBodyPart>(true);
    characterMaker->SetMonsterParts(parts);
  }

  MonsterBodyPart* arm = nullptr;
  for (MonsterBodyPart* p : parts)
    if (p->bodyPart == BodyPart::LEFT_ARM || p->bodyPart == BodyPart::RIGHT_ARM) {
      arm = p;
      break;
    }
  if (!arm) {
    // No stroke was rigged as an arm (arms drawn in one line with the body): the part ending farthest out to
    // the side is the hand. Left on the first part the weapon sat on the head and was thrown from there.
    const float middle = characterMaker->GetMainBounds().center.x;
    // Starts below any possible distance, so even a part exactly in the middle is accepted. On a
    // tie the earlier part stays.
    float farthest = -1.f;
    for (MonsterBodyPart* p : parts) {
      const float side = std::abs(p->transform()->TransformPoint(p->LastTubePoint()).x - middle);
      if (side > farthest) farthest = side, arm = p;
    }
  }

  if (arm) {
    weapon->transform()->SetParent(arm->transform(), true);
    const Vector3 armEnd = arm->LastTubePoint();
    const Vector3 end = arm->transform()->TransformPoint(armEnd);
    const Bounds& body = characterMaker->GetMainBounds();
    // With a body centre at y = 2 and extents.y = 1 the limit is 1.5: an arm ending at 1.2 has its
    // weapon raised to 1.5, with x and z unchanged.
    const float lowerLimit = body.center.y - 0.5f * body.extents.y;
    if (end.y < lowerLimit) {
      Debug::Log("Weapon below limit");
      weapon->transform()->setPosition(Vector3(end.x, lowerLimit, end.z));
    } else {
      weapon->transform()->setLocalPosition(armEnd);
    }
    // Reached only by a real right arm; a part chosen by distance is never marked as one.
    if (arm->bodyPart == BodyPart::RIGHT_ARM)
      if (auto* animator = arm->gameObject()->GetComponentInParent<Animator>(true)) animator->SetBool("MirrorShot", true);
    if (IReadyMadeWeapon* fit = FittingOf(weapon); fit && fit->GetHandler()) {
      auto* fitObject = dynamic_cast<Component*>(fit)->transform();
      // Shifts the fitting by the gap between weapon and handler. With the weapon at x = 3 and the
      // handler at 2.4 it moves by 0.6, so a handler that moves along with it ends at 3.
      fitObject->setPosition(fitObject->position() + (weapon->transform()->position() - fit->GetHandler()->position()));
    }
  }

  GameObject* holder = ground ? ground : (arm ? arm->gameObject() : nullptr);
  IDrawnFighter* fighter = ground ? DrawingScene::FighterOf(ground) : nullptr;
  // Without a fighter on the ground monster, the search goes up the parents of the ground monster,
  // or of the arm if there is none.
  if (!fighter && holder) {
    auto* up = holder->GetComponentInParent<IDrawnFighter>(true);
    fighter = up;
  }
  if (fighter) fighter->SetWeapon(weapon);
}

void WeaponMaker::DestroyCurrentWeapon() {
  if (currentWeapon_) Destroy(currentWeapon_.get());
}

// Removes the newest part, but never goes below minWeaponParts: with a minimum of 1, a single
// remaining part stays.
void WeaponMaker::Undo() {
  if (!hasWeaponParts_ || static_cast<int>(weaponParts_.size()) <= minWeaponParts) return;
  GameObject* last = weaponParts_.back().get();
  if (last && last == current3DWeapon_.get()) {
    // The drawn root must leave the ready-made weapon before that is destroyed, or the strokes
    // would go with it. It then becomes the current weapon again.
    if (currentDrawnWeapon_ && drawZoneParent_) currentDrawnWeapon_->transform()->SetParent(drawZoneParent_.get(), true);
    currentWeapon_ = currentDrawnWeapon_;
  }
  weaponParts_.pop_back();
  if (last) Destroy(last);
  if (weaponParts_.empty()) {
    Debug::Log("So far so good");
    // With no parts left the drawn root is only an empty parent, so it goes too.
    if (currentDrawnWeapon_) Destroy(currentDrawnWeapon_.get());
  }
  if (!inkBlocks_.empty()) {
    if (DrawManager* dm = drawManager.get()) dm->ReturnInk(inkBlocks_.back());
    inkBlocks_.pop_back();
  }
}
