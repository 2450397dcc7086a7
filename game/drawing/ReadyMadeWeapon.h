// The fitting data of a ready-made weapon template (rotation and scale in play, the grip), for templates that
// carry no combat weapon component yet.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/drawing/IReadyMadeWeapon.h"

class ReadyMadeWeapon : public engine::Behaviour, public IReadyMadeWeapon {
  ENGINE_COMPONENT(ReadyMadeWeapon, engine::Behaviour)
 public:
  engine::Vector3 localRotationIngame;
  engine::Vector3 scaleIngame;
  engine::Ref<engine::Transform> handler;

  engine::Vector3 GetLocalRotationIngame() const override { return localRotationIngame; }
  engine::Vector3 GetScaleIngame() const override { return scaleIngame; }
  engine::Transform* GetHandler() const override { return handler.get(); }
};
