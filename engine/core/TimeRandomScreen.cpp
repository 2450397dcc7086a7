// Facades of time, random numbers, screen and application on the current runtime.
#include "engine/core/Runtime.h"
#include "engine/core/Version.h"

namespace engine {

// A current runtime must exist before this call: the pointer is dereferenced as it is, here and in
// the other state() functions below.
TimeState& Time::state() { return Runtime::Current()->time(); }
float Time::deltaTime() {
  // With the default step, code run in a fixed step gets 0.02 however long the frame took.
  auto& t = state();
  return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::unscaledDeltaTime() { return state().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return state().fixedDeltaTime; }
float Time::timeScale() { return state().timeScale; }
// Negative scales are stored as 0; there is no upper limit.
void Time::setTimeScale(float s) { state().timeScale = s < 0.f ? 0.f : s; }
float Time::time() {
  auto& t = state();
  return static_cast<float>(t.inFixedStep ? t.fixedTime : t.time);
}
float Time::unscaledTime() { return static_cast<float>(state().unscaledTime); }
float Time::fixedTime() { return static_cast<float>(state().fixedTime); }
uint64_t Time::frameCount() { return state().frameCount; }
int Time::targetFrameRate() { return state().targetFrameRate; }
void Time::setTargetFrameRate(int fps) { state().targetFrameRate = fps; }

RandomState& Random::state() { return Runtime::Current()->random(); }
void Random::InitState(uint64_t seed) { state().Seed(seed); }
float Random::value() { return state().value(); }
int Random::Range(int a, int b) { return state().Range(a, b); }
float Random::Range(float a, float b) { return state().Range(a, b); }
Vector3 Random::insideUnitSphere() {
  auto& r = state();
  // Draws points in the cube from -1 to 1 until one falls inside the sphere. About 52 % of the
  // cube is inside, so the number of random values used differs from call to call.
  for (;;) {
    Vector3 v(r.Range(-1.f, 1.f), r.Range(-1.f, 1.f), r.Range(-1.f, 1.f));
    if (v.sqrMagnitude() <= 1.f) return v;
  }
}
Vector3 Random::onUnitSphere() {
  for (;;) {
    Vector3 v = insideUnitSphere();
    // A point within 0.01 of the centre (squared, 1e-4) is drawn again, as so short a vector gives
    // a poor direction when normalized.
    if (v.sqrMagnitude() > 1e-4f) return v.normalized();
  }
}
Vector2 Random::insideUnitCircle() {
  auto& r = state();
  // The same method in a square, where about 79 % of the draws are kept.
  for (;;) {
    Vector2 v(r.Range(-1.f, 1.f), r.Range(-1.f, 1.f));
    if (v.sqrMagnitude() <= 1.f) return v;
  }
}
Quaternion Random::rotation() {
  return Quaternion::Euler(Range(0.f, 360.f), Range(0.f, 360.f), Range(0.f, 360.f));
}

ScreenState& Screen::state() { return Runtime::Current()->screen(); }
int Screen::width() { return state().width; }
int Screen::height() { return state().height; }
float Screen::dpi() { return state().dpi; }
void Screen::SetSize(int w, int h) {
  state().width = w;
  state().height = h;
}

ApplicationState& Application::state() { return Runtime::Current()->application(); }
std::string Application::version() { return kApplicationVersion; }
bool Application::isEditor() { return state().isEditor; }
void Application::Quit(int code) {
  // Only records the request and returns to the caller; a second call replaces the exit code.
  state().quitRequested = true;
  state().quitCode = code;
}
void Application::SetPaused(bool paused) {
  auto& a = state();
  // Setting the present value again stops here, so listeners hear of changes only.
  if (a.isPaused == paused) return;
  // Stored before the broadcast, so that handlers reading the state find the new value; the
  // runtime's broadcast comes before the event.
  a.isPaused = paused;
  Runtime::Current()->BroadcastApplicationPause(paused);
  a.pauseChanged.Invoke(paused);
}
void Application::SetFocused(bool focused) {
  auto& a = state();
  if (a.isFocused == focused) return;
  a.isFocused = focused;
  Runtime::Current()->BroadcastApplicationFocus(focused);
  a.focusChanged.Invoke(focused);
}

}  // namespace engine
