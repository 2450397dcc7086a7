/*
 * Takes resource units from the bags of builders standing in a trigger and turns them into a
 * growing building. Entering lists the builder and starts its Build routine, which hands one unit
 * per interval to BuildStack; the unit flies to its place, and PieceArrived puts down the block,
 * updates the counter and reports completion. The list currentStackBuilders links triggers and
 * routines: leaving erases the builder, which ends its routine at the next check.
 */
#include "game/base/BuildArea.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Fields.h"
#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "game/base/BuildDisplay.h"
#include "game/base/StackController.h"
#include "game/base/StacksBag.h"
#include "game/common/EnumFieldNames.h"
#include "game/common/IStackBuilder.h"

ENGINE_DEFINE_COMPONENT(BuildArea) {
  f.Field("requirementCount", &BuildArea::requirementCount)
      .Field("requirementsFilled", &BuildArea::requirementsFilled)
      .Field("neededResourceType", &BuildArea::neededResourceType)
      .Field("buildOrigin", &BuildArea::buildOrigin)
      .Field("buildCurrentPosition", &BuildArea::buildCurrentPosition)
      .Field("buildOffset", &BuildArea::buildOffset)
      .Field("buildPrefab", &BuildArea::buildPrefab)
      .Field("buildingIntervalTime", &BuildArea::buildingIntervalTime)
      .Field("animationTime", &BuildArea::animationTime)
      .Field("bouncingTime", &BuildArea::bouncingTime)
      .Field("bouncingStartScaleDisminuition", &BuildArea::bouncingStartScaleDisminuition)
      .Field("buildDisplay", &BuildArea::buildDisplay)
      .Field("OnRequirementsMet", &BuildArea::OnRequirementsMet)
      .Method("UpdateBuildDisplay", &BuildArea::UpdateBuildDisplay);
}

namespace {
// Searches upwards from the collider, so one on a child object still finds its builder.
IStackBuilder* BuilderOf(engine::Collider* other) {
  return other ? other->gameObject()->GetComponentInParent<IStackBuilder>() : nullptr;
}
}  // namespace

void BuildArea::Start() {
  currentStackBuilders.clear();
  UpdateBuildDisplay(requirementCount);
}

void BuildArea::OnTriggerEnter(engine::Collider* other) {
  IStackBuilder* builder = BuilderOf(other);
  if (!builder) return;
  engine::Debug::Log("stack builder entered");
  // A builder with several colliders can enter more than once; without this test, a second routine
  // would drain the same bag alongside the first.
  if (IsStackBuilderInside(builder)) return;
  currentStackBuilders.push_back(builder);
  StartRoutine(Build(builder));
}

void BuildArea::OnTriggerExit(engine::Collider* other) {
  if (IStackBuilder* builder = BuilderOf(other)) std::erase(currentStackBuilders, builder);
}

bool BuildArea::IsStackBuilderInside(IStackBuilder* stackBuilder) const {
  return std::find(currentStackBuilders.begin(), currentStackBuilders.end(), stackBuilder) !=
         currentStackBuilders.end();
}

bool BuildArea::ShouldContinueBuilding(IStackBuilder* stackBuilder, StacksBag* stacksBag) const {
  return IsStackBuilderInside(stackBuilder) && stacksBag &&
         stacksBag->GetCurrentStacks(neededResourceType) > 0 && !IsRequirementsFilled();
}

// The raw builder pointer may dangle after a wait, so alive is tested first on each round. When
// the bag runs empty the routine ends but the builder stays listed, so building resumes only after
// it leaves and enters again.
engine::Routine BuildArea::Build(IStackBuilder* builder) {
  engine::Ref<engine::Component> alive(dynamic_cast<engine::Component*>(builder));
  engine::Ref<StacksBag> bag(dynamic_cast<StacksBag*>(builder->GetStacksBag()));
  while (alive && ShouldContinueBuilding(builder, bag.get())) {
    BuildStack(bag.get());
    co_await engine::Wait::Seconds(buildingIntervalTime);
  }
  // Removes a destroyed builder by comparing its address only, never reading through it. Left in
  // the list, it would make a new builder at the same address look as if it were already inside.
  if (!alive) std::erase(currentStackBuilders, builder);
}

void BuildArea::BuildStack(StacksBag* stacksBag) {
  if (!stacksBag) return;
  std::optional<StackUnit> unit = stacksBag->PopStack(neededResourceType);
  if (!unit || !unit->stackController) return;
  engine::Transform* origin = buildOrigin ? buildOrigin.get() : transform();
  engine::Transform* piece = unit->stackController->transform();
  // Reparented before the move, because the target is a local position under origin.
  piece->SetParent(origin, true);
  const engine::Vector3 target = buildCurrentPosition ? buildCurrentPosition->localPosition() : engine::Vector3();
  // Counted on departure, not on arrival, and each piece keeps its own number. With 5 required,
  // the second piece shows 3 on landing even if the third has already left.
  const int number = ++requirementsFilled;
  // Ends any tween still driving the piece, so that it does not compete with the move below.
  engine::Tweens::Kill(piece);
  // The area or the piece may be destroyed during the flight, so the completion callback holds
  // references it can test instead of raw pointers.
  engine::Ref<BuildArea> self(this);
  engine::Ref<engine::GameObject> pieceObject(piece->gameObject());
  engine::Tweens::LocalMove(piece, target, animationTime).SetEase(engine::Ease::Linear).OnComplete([=] {
    if (self) self->PieceArrived(pieceObject.get(), target, number);
  });
  // Advanced only after the target was read, so this piece takes the current place and the next
  // one lands buildOffset higher: with 0.5, the heights run 0, 0.5, 1.
  if (buildCurrentPosition)
    buildCurrentPosition->setLocalPosition(buildCurrentPosition->localPosition() + engine::Vector3::up() * buildOffset);
}

void BuildArea::PieceArrived(engine::GameObject* piece, engine::Vector3 target, int number) {
  engine::Transform* origin = buildOrigin ? buildOrigin.get() : transform();
  if (buildPrefab) {
    engine::GameObject* block = engine::Instantiate(buildPrefab.get(), origin);
    block->transform()->SetLocalPositionAndRotation(target, engine::Quaternion::identity());
  }
  UpdateBuildDisplay(requirementCount - number);
  // Later pieces can land while the requirement is still filled; the flag keeps the event to a
  // single call.
  if (IsRequirementsFilled() && !requirementsFilledCalled) {
    requirementsFilledCalled = true;
    OnRequirementsMet.Invoke();
  }
  if (piece) engine::Destroy(piece);
}

void BuildArea::UpdateBuildDisplay(int displayRequirements) {
  if (!buildDisplay) return;
  buildDisplay->UpdateCount(displayRequirements);
  engine::Transform* t = buildDisplay->transform();
  // The scale read next becomes the size the bounce settles at, so a bounce still running has to
  // end first, or an in-between size would become the resting one.
  engine::Tweens::Kill(t, true);
  const engine::Vector3 s = t->localScale();
  // A unit scale starts at about 1.43 (sqrt 3 - 0.3) and settles at 1. The factor is taken on S measured in
  // its largest axis, so a world-space counter scaled 0.01 bounces from 0.0143 rather than from a negative
  // (mirrored, huge) scale.
  const float largest = std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
  // A zero scale has no largest axis to divide by; the count is already updated, and only the
  // bounce is left out.
  if (largest <= 0.f) return;
  // For a scale of (2, 1, 1) and a reduction of 0.3, the measured length is about 1.22 and the
  // factor about 0.92. The floor of 0 keeps a large reduction from mirroring the display.
  const float factor = std::max(0.f, (s / largest).magnitude() - bouncingStartScaleDisminuition);
  t->setLocalScale(s * factor);
  engine::Ref<engine::Transform> ref(t);
  engine::Tweens::Scale(t, s, bouncingTime).SetEase(engine::Ease::OutElastic).OnComplete([ref, s] {
    if (ref) ref->setLocalScale(s);
  });
}
