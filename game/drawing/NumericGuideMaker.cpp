/*
 * Spreads copies of the template over a sphere and numbers them downwards as they climb.
 */
#include "game/drawing/NumericGuideMaker.h"

#include <cmath>

#include "engine/content/Fields.h"
#include "engine/ui/Text.h"

using namespace engine;

ENGINE_DEFINE_COMPONENT(NumericGuideMaker) { f.Field("guidePrefab", &NumericGuideMaker::guidePrefab); }

// For i from 0 to 24 each point sits mid-band, so y stays off the poles: the step is 0.08, i = 0
// gives y = -0.96 and r = 0.28, i = 24 gives y = 0.96.
Vector3 NumericGuideMaker::SpiralPoint(int i) {
  const float step = 2.f / static_cast<float>(kGuideCount);
  const float y = static_cast<float>(i) * step - 1.f + step / 2.f;
  const float r = std::sqrt(1.f - y * y);
  const float phi = static_cast<float>(i) * kGoldenAngle;
  return {r * std::cos(phi), y, r * std::sin(phi)};
}

void NumericGuideMaker::Start() {
  if (!guidePrefab) return;
  for (int i = 0; i < kGuideCount; ++i) {
    GameObject* guide = Instantiate(guidePrefab.get(), transform());
    guide->SetActive(true);
    guide->transform()->setPosition(SpiralPoint(i) * kRadius);
    guide->transform()->LookAt((guide->transform()->position() - transform()->position()) * 2.f, Vector3::up());
    if (auto* text = guide->GetComponentInChildren<Text>(true)) text->text = std::to_string(kGuideCount - i);
  }
}
