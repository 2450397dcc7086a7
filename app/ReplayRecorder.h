// Records every run's input into the data folder's "replays" folder, one file per run, with a mark at each
// level's start and end; files beyond the last kReplayLevelsKept levels are removed when a run starts.
#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/LevelWatch.h"
#include "engine/input/InputReplay.h"

namespace engine { class Runtime; }

class ReplayRecorder {
 public:
  static constexpr int kReplayLevelsKept = 20;
  static constexpr const char* kFolderName = "replays";

  // `header` gets the version, the screen and the preference store's values added. Nothing is recorded (one
  // warning) when the folder cannot be made.
  ReplayRecorder(engine::Runtime& rt, nlohmann::json header);
  ~ReplayRecorder();
  void AfterStep();  // marks level starts and ends
  std::string path() const { return writer_ ? writer_->path() : std::string(); }

  // Removes the oldest files of `folder` until those left (besides `keep`) hold at most `levels` level ends.
  static void Prune(const std::string& folder, int levels, const std::string& keep);
  // The preference store's values as JSON ([key, "i"|"f"|"s", value]) and back.
  static nlohmann::json PrefsSnapshot();
  static bool RestorePrefs(const nlohmann::json& snapshot);

 private:
  engine::Runtime& rt_;
  std::unique_ptr<engine::ReplayWriter> writer_;
  LevelWatch watch_;
  bool warned_ = false;
};
