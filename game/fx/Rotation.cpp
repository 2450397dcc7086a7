/*
 * Applies up to four separate turns per frame, each scaled by frame time.
 */
#include "game/fx/Rotation.h"

#include "engine/content/Fields.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

ENGINE_DEFINE_COMPONENT(Rotation) {
  f.Field("m_Speed", &Rotation::m_Speed)
      .Field("m_RotateX", &Rotation::m_RotateX)
      .Field("m_RotateY", &Rotation::m_RotateY)
      .Field("m_RotateZ", &Rotation::m_RotateZ)
      .Field("m_RotateWorldSpeed", &Rotation::m_RotateWorldSpeed)
      .Field("m_RotateWorldY", &Rotation::m_RotateWorldY);
}

void Rotation::Update() {
  const float step = m_Speed * engine::Time::deltaTime();
  engine::Transform* t = transform();
  // Each turn is about the object's own axes as the turns before it left them, so the x, y, z
  // order affects the result when several flags are set.
  if (m_RotateX) t->Rotate({step, 0.f, 0.f}, engine::Space::Self);
  if (m_RotateY) t->Rotate({0.f, step, 0.f}, engine::Space::Self);
  if (m_RotateZ) t->Rotate({0.f, 0.f, step}, engine::Space::Self);
  // Unlike the turns above, this also carries the object along a circle, and m_Speed has no part
  // in it.
  if (m_RotateWorldY)
    t->RotateAround(engine::Vector3::zero(), engine::Vector3::up(), m_RotateWorldSpeed * engine::Time::deltaTime());
}
