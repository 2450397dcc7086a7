// What the window says besides input: focus lost or gained, minimised or restored, asked to close. SDL-free,
// so a headless test raises them exactly as the live window does.
#pragma once

namespace engine {

class SdlPointerTracker;
struct InputEvents;

enum class WindowEvent { FocusLost, FocusGained, Minimised, Restored, CloseRequested };

// Focus loss and minimising cancel the held pointers and pause the application (OnApplicationFocus and
// OnApplicationPause reach every behaviour); regaining focus resumes it; a close request asks the main loop
// to stop after this frame (the runtime then says OnApplicationQuit and unloads the scenes).
void ApplyWindowEvent(WindowEvent event, SdlPointerTracker& pointers, InputEvents& out);

}  // namespace engine
