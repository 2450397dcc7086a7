/*
 * Routes each window event to the pointer tracker, or a close request to Application::Quit; out is
 * needed only by the two events that cancel held pointers.
 */
#include "engine/platform/WindowEvents.h"

#include "engine/core/Application.h"
#include "engine/platform/SdlPointerTracker.h"

namespace engine {

void ApplyWindowEvent(WindowEvent event, SdlPointerTracker& pointers, InputEvents& out) {
  switch (event) {
    case WindowEvent::FocusLost: pointers.FocusLost(out); break;
    case WindowEvent::FocusGained: pointers.FocusGained(); break;
    case WindowEvent::Minimised: pointers.Minimised(out); break;
    case WindowEvent::Restored: pointers.Restored(); break;
    case WindowEvent::CloseRequested: Application::Quit(0); break;
  }
}

}  // namespace engine
