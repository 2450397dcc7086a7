/*
 * Subscribes the blob to its own death event and, when that fires, places two smaller copies on
 * either side of it. The step count passes from parent to copy, one lower each time, and a blob at
 * 0 leaves no children. The alreadyMultiplied flag limits a blob to one split, whether the event
 * or a direct call asks for it.
 */
#include "game/enemies/StickmanEnemyBlob.h"

#include "engine/content/Fields.h"
#include "engine/math/Quaternion.h"
#include "game/enemies/EnemyMoves.h"

using engine::Vector3;

ENGINE_DEFINE_COMPONENT(StickmanEnemyBlob) {
  f.Field("childEnemies", &StickmanEnemyBlob::childEnemies)
      .Field("decreaseScale", &StickmanEnemyBlob::decreaseScale)
      .Field("spawningOffset", &StickmanEnemyBlob::spawningOffset)
      .Field("multiplyParticles", &StickmanEnemyBlob::multiplyParticles)
      .Field("currentBlobStep", &StickmanEnemyBlob::currentBlobStep)
      .Method("MultiplyHimself", &StickmanEnemyBlob::MultiplyHimself);
}

void StickmanEnemyBlob::OnEnable() {
  StickmanEnemy::OnEnable();
  // Enabled again after a reveal: one handler, not two.
  onDeath_ = OnStickmanDeath.Subscribe([this] { MultiplyHimself(); });
}

void StickmanEnemyBlob::MultiplyHimself() {
  if (alreadyMultiplied || currentBlobStep <= 0 || !childEnemies) return;
  alreadyMultiplied = true;
  const Vector3 at = transform()->position();
  EnemyMoves::SpawnEffect(multiplyParticles, at);
  // With decreaseScale 0.3, a blob at scale 1 gets children at 0.7 and grandchildren at 0.49.
  const Vector3 childScale = transform()->localScale() * (1.f - decreaseScale);
  const Vector3 side = transform()->right() * spawningOffset;
  for (const Vector3& offset : {side, side * -1.f}) {
    engine::GameObject* copy = engine::Instantiate(childEnemies.get(), at + offset, engine::Quaternion::identity());
    if (!copy) continue;
    copy->transform()->setLocalScale(childScale);
    copy->transform()->Rotate(Vector3(0.f, 180.f, 0.f));
    if (auto* child = copy->GetComponent<StickmanEnemyBlob>()) child->currentBlobStep = currentBlobStep - 1;
    // Activated last, so a copy of an inactive template wakes with its scale, turn and step
    // already set.
    copy->SetActive(true);
  }
}
