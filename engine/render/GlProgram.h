// A linked GLSL program with cached uniform locations. Needs a current GL context.
#pragma once
#include <string>
#include <unordered_map>

namespace engine {

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // Compiles and links; false with the compiler's log in `error`.
  bool Build(const char* vertexSource, const char* fragmentSource, std::string* error);
  void Use() const;
  // -1 when the program has no such uniform. Cached by the name's address: pass string literals.
  int Uniform(const char* name);
  unsigned id() const { return program_; }

 private:
  unsigned program_ = 0;
  std::unordered_map<const char*, int> uniforms_;
};

}  // namespace engine
