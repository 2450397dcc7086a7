/*
 * Checks a recorded run against what the game does now. Load reads the file and picks the end mark
 * to compare with, Prepare puts the recorded screen, preferences and input in place, and AfterStep
 * then watches the frames until the verdict is due. Load must have succeeded before seed or
 * Prepare is called, since both read header entries that it has checked.
 */
#include "app/ReplayPlayback.h"

#include "app/ReplayRecorder.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Version.h"

bool ReplayPlayback::Load(const std::string& path, int level, std::string& error) {
  auto r = engine::InputReplay::Read(path, error);
  if (!r) return false;
  replay_ = std::move(*r);
  const auto& h = replay_.header;
  const std::string version = h.value("app", std::string("?"));
  if (version != engine::kApplicationVersion) {
    error = path + " was recorded by Inkbrawl " + version + "; this is " + engine::kApplicationVersion +
            ", whose play can differ: a replay is played only by the version that recorded it";
    return false;
  }
  if (!h.contains("seed") || !h["seed"].is_number_unsigned() || !h.contains("prefs")) {
    error = path + ": the header lacks the seed or the preferences";
    return false;
  }
  std::string held;
  for (const auto& m : replay_.marks) {
    if (m.data.value("event", "") != "end") continue;
    const int shown = m.data.value("shown", 0);
    held += (held.empty() ? "" : ", ") + std::to_string(shown);
    // With level 0 every end mark replaces the one before, so the last stays. With a level number
    // the first match stays: for ends of levels 3, 4, 3 and level 3 it is the first mark.
    if (level == 0 || (shown == level && expected_.is_null())) {
      expected_ = m.data;
      endFrame_ = m.frame;
    }
  }
  if (level != 0 && expected_.is_null()) {
    error = path + " holds no end of level " + std::to_string(level) + (held.empty() ? "" : " (it ends levels " + held + ")");
    return false;
  }
  // A file without a level end can still be played with level 0: it runs to its last frame and
  // nothing is compared.
  if (expected_.is_null()) endFrame_ = replay_.lastFrame;
  return true;
}

uint64_t ReplayPlayback::seed() const { return replay_.header["seed"].get<uint64_t>(); }
bool ReplayPlayback::dev() const { return replay_.header.value("dev", false); }

bool ReplayPlayback::Prepare(engine::Runtime& rt, std::string& error) {
  const auto& screen = replay_.header["screen"];
  if (screen.is_array() && screen.size() == 2 && screen[0].is_number_integer() && screen[1].is_number_integer()) {
    const int w = screen[0], h = screen[1];
    if (w != engine::Screen::width() || h != engine::Screen::height()) {
      // Only a headless screen is resized to fit the recording; in the other modes the size has to
      // match already.
      if (!rt.options().headless) {
        error = "the replay was recorded at " + std::to_string(w) + "x" + std::to_string(h) + ", this screen is " +
                std::to_string(engine::Screen::width()) + "x" + std::to_string(engine::Screen::height());
        return false;
      }
      engine::Screen::SetSize(w, h);
    }
  }
  if (!ReplayRecorder::RestorePrefs(replay_.header["prefs"])) {
    error = "the replay's preferences are damaged";
    return false;
  }
  input_ = std::make_unique<engine::ReplayInput>(replay_);
  // The runtime gets a bare pointer; input_ owns the object, so this ReplayPlayback has to live as
  // long as the input is used.
  rt.input().SetReplacement(input_.get());
  return true;
}

bool ReplayPlayback::AfterStep() {
  const auto frame = engine::Time::frameCount();
  // Poll stands first so that it runs on every step and misses no change of level. Ends after
  // endFrame_ are ignored, and of several ends up to that frame the last one is compared.
  if (watch_.Poll() == LevelWatch::Event::Ended && !expected_.is_null() && frame <= endFrame_) seen_ = watch_.EndMark();
  if (frame >= endFrame_ && !checked_) {
    checked_ = true;
    if (expected_.is_null()) {
      matched_ = true;  // nothing recorded to check against: the input ran out
    } else {
      // No level end came in time. This value has another "event" than an end mark, so the
      // comparison below fails, and the report shows "none" instead of null.
      if (seen_.is_null()) seen_ = {{"event", "none"}};
      matched_ = seen_ == expected_;
    }
  }
  // After PlayToEnd the verdict is still fixed at endFrame_, but the run goes on to the last
  // recorded frame.
  return checked_ && (!toEnd_ || frame >= replay_.lastFrame);
}

nlohmann::json ReplayPlayback::Report() const {
  return {{"frame", endFrame_}, {"expected", expected_}, {"seen", seen_}, {"matched", matched_}};
}

std::string ReplayPlayback::Summary() const {
  auto text = [](const nlohmann::json& m) {
    if (m.is_null() || m.value("event", "") != "end") return std::string("no level end");
    return "level " + std::to_string(m.value("shown", 0)) + " " + m.value("result", "") + ", coins " +
           std::to_string(m.value("coins", 0)) + ", kills " + std::to_string(m.value("kills", 0)) + ", hash " +
           m.value("hash", "");
  };
  if (expected_.is_null()) return "replay: the recorded input ran out at frame " + std::to_string(endFrame_);
  if (matched_) return "replay: " + text(seen_) + " at frame " + std::to_string(endFrame_) + ", as recorded";
  return "replay: " + text(seen_) + " at frame " + std::to_string(endFrame_) + ", but the recording says " +
         text(expected_);
}
