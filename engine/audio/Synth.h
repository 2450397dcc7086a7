// Renders a synth recipe to mono samples: the game's sounds are made here rather than recorded.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/audio/SynthRecipe.h"

namespace engine {

// API
//   RenderSynth(recipe, sampleRate, seed)   the whole sound; the same inputs give the same samples (noise
//                                           comes from `seed`). A loop is exactly recipe.length long and its
//                                           end runs on into its start.
std::vector<float> RenderSynth(const SynthRecipe& recipe, int sampleRate, uint32_t seed);

}  // namespace engine
