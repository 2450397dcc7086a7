// A small scene that shows what the engine draws on its own: lit primitives with blob shadows under a
// gradient sky, a drawn tube, looping confetti, and a HUD with a title, a filled bar and icons. Built into the
// active scene; for the showcase program, the game's "--showcase" and render tests.
#pragma once

namespace engine {
class GameObject;
}

namespace samples {

// Returns the root of the showcase (its camera is tagged "MainCamera").
engine::GameObject* BuildRenderShowcase();

}  // namespace samples
