// A small scene that shows what the renderer draws: lit primitives with blob shadows under a gradient sky,
// a drawn tube, looping confetti, and a HUD with a title, a filled bar and icons. Built into the active
// scene; for offscreen smoke runs ("--offscreen --screenshots") and render tests.
#pragma once

namespace engine {

class GameObject;

// Returns the root of the showcase (its camera is tagged "MainCamera").
GameObject* BuildRenderShowcase();

}  // namespace engine
