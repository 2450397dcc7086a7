// Haptics felt on the gamepads: every pad the game has open rumbles with the kind's pulse. Holds no pads
// itself (SdlGamepads opens them), so it outlives the window safely; with no pad it does nothing.
#pragma once
#include "engine/platform/Haptics.h"

namespace engine {

class SdlGamepadRumble : public HapticsDevice {
 public:
  void Play(HapticKind kind) override;
};

}  // namespace engine
