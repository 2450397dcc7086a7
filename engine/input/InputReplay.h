// A recorded run's input: every frame's events and step, written line by line as it is played (JSON Lines),
// read back whole, and played again as an input source. The header and the marks carry what the game puts in
// them (seed, start state, level ends); the input layer only keeps them.
#pragma once
#include <cstdint>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Input.h"

namespace engine {

struct ReplayMark {
  unsigned long long frame = 0;  // the frame after whose step the mark was taken
  nlohmann::json data;
};

struct InputReplay {
  static constexpr int kFormat = 1;
  nlohmann::json header;                            // the recorder's header, minus the format field
  std::map<unsigned long long, InputEvents> input;  // frames with input only
  std::map<unsigned long long, float> steps;        // frame -> step (seconds) from that frame on
  std::vector<ReplayMark> marks;
  unsigned long long lastFrame = 0;

  float StepAt(unsigned long long frame) const;  // 1/60 s before any recorded step
  // Reads a whole file. A last line without its newline (the run was killed while writing it) is left out;
  // anything else that is not this format gives nullopt and a message naming the line.
  static std::optional<InputReplay> Read(const std::string& path, std::string& error);
  // The same for a file's text already read; `name` heads the messages.
  static std::optional<InputReplay> Parse(std::string_view text, const std::string& name, std::string& error);
};

// Appends each frame's input to a file as the run goes; marks go in between. A write that fails is reported once
// by `failed()` and the run goes on.
class ReplayWriter : public InputTap {
 public:
  ReplayWriter(const std::string& path, nlohmann::json header);
  void OnFrameInput(unsigned long long frame, float dt, const InputEvents& events) override;
  void Mark(unsigned long long frame, const nlohmann::json& data);  // written and flushed at once
  bool failed() const { return failed_; }
  const std::string& path() const { return path_; }

 private:
  void WriteLine(const nlohmann::json& line, bool flush);
  std::string path_;
  std::ofstream out_;
  bool failed_ = false;
  std::optional<float> lastStep_;
};

// Plays a replay's events back frame by frame.
class ReplayInput : public InputSource {
 public:
  explicit ReplayInput(const InputReplay& replay) : replay_(replay) {}
  void Poll(InputEvents& out, unsigned long long frame, double time) override;

 private:
  const InputReplay& replay_;
};

}  // namespace engine
