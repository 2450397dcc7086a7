/*
 * Turns a launched bullet along its direction and, outside a multishot, lets a growing one swell
 * up to its own size.
 */
#include "game/combat/WeaponBullet.h"

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/tween/Tweens.h"

ENGINE_DEFINE_COMPONENT(WeaponBullet) { f.Field("isGrowingBullet", &WeaponBullet::isGrowingBullet); }

void WeaponBullet::SetupBullet(engine::Vector3 direction, bool multishoting) {
  engine::Vector3 dir = direction.normalized();
  if (dir.magnitude() > 0.f) {
    // Up along the flight: rotate the world up axis onto the launch direction.
    transform()->setRotation(engine::Quaternion::FromToRotation(engine::Vector3::up(), dir));
  }
  if (isGrowingBullet && !multishoting) {
    // Read before the scale is zeroed, because the tween needs it as its end value.
    engine::Vector3 own = transform()->localScale();
    transform()->setLocalScale(engine::Vector3::zero());
    engine::Tweens::Scale(transform(), own, kGrowSeconds);
  }
}
