// Programs compiled from one pair of GLSL sources under different #defines, each built on first use. Software
// rasterisers run every branch of a shader for every pixel, so choices known before a draw (the kind of
// material, the shape of a 2D item) are made here by the preprocessor rather than by uniforms.
#pragma once
#include <functional>
#include <string>
#include <unordered_map>

#include "engine/render/GlProgram.h"

namespace engine {

class GlProgramVariants {
 public:
  // `defines(key)` gives the #define lines of a variant; `onBuilt` sets up a freshly linked program.
  using Defines = std::function<std::string(int key)>;
  using OnBuilt = std::function<void(GlProgram&)>;
  GlProgramVariants(std::string vertex, std::string fragment, Defines defines, OnBuilt onBuilt = {});

  // The variant's program, in use; null (and logged once) when it does not compile.
  GlProgram* Use(int key);
  // Builds a variant now: false with the compiler's log in `error`.
  bool Build(int key, std::string* error);
  // Sources with `defines` put after their #version line.
  static std::string WithDefines(const std::string& source, const std::string& defines);

 private:
  struct Entry {
    GlProgram program;
    bool ok = false;
  };
  Entry& Make(int key, std::string* error);

  std::string vertex_, fragment_;
  Defines defines_;
  OnBuilt onBuilt_;
  std::unordered_map<int, Entry> programs_;
};

}  // namespace engine
