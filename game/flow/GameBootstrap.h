// The game's start: registers the content scenes, creates the services object and loads the loading scene.
#pragma once

namespace engine {
class Runtime;
}

// Call once, after the preferences the run starts with are written. The first frame then starts the
// background load of the game scene.
void StartGame(engine::Runtime& runtime);
