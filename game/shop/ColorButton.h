// A brush colour of the colour strip: its paint colour and material for the drawing flow, the padlock shown
// exactly while locked, and a shake-and-splash when it unlocks. Black is never locked; a locked colour that
// comes from meta hides itself, and so does a video colour while no video can be had.
#pragma once
#include "engine/render/Material.h"
#include "game/drawing/IColorButton.h"
#include "game/shop/ShopButton.h"

// API
//   SpecialUnlock()              unlock for free (a tutorial hands the colour out)
//   IColorButton: GetUsePaintColor(), GetPaintColor(), GetBrushMaterial()
class ColorButton : public ShopButton, public IColorButton {
  ENGINE_COMPONENT(ColorButton, ShopButton)
 public:
  static constexpr char kAlwaysUnlocked[] = "Color_Black";

  bool usePaintColor = false;
  engine::Color paintColor = engine::Color::black();
  engine::MaterialPtr brushMaterial;
  engine::Ref<engine::GameObject> paint3DPrefab;

  void SpecialUnlock() { Unlock(true); }
  void SetLockImage() override;

  bool GetUsePaintColor() const override { return usePaintColor; }
  engine::Color GetPaintColor() const override;
  engine::MaterialPtr GetBrushMaterial() const override { return brushMaterial; }

 protected:
  bool StartKind() override;
  void PlayUnlockEffect() override;
};
