/*
 * Builds one program per integer key from a shared pair of sources and keeps it. Use and Build
 * both reach Make, which puts the key's defines into both stages, links them and runs onBuilt_ on
 * success. Failed entries stay in the map, so a bad key is compiled and logged once.
 */
#include "engine/render/GlProgramVariants.h"

#include "engine/core/Debug.h"

namespace engine {

GlProgramVariants::GlProgramVariants(std::string vertex, std::string fragment, Defines defines, OnBuilt onBuilt)
    : vertex_(std::move(vertex)), fragment_(std::move(fragment)), defines_(std::move(defines)),
      onBuilt_(std::move(onBuilt)) {}

std::string GlProgramVariants::WithDefines(const std::string& source, const std::string& defines) {
  const size_t eol = source.find('\n');
  // GLSL wants #version ahead of other code, so the defines follow that line when there is one.
  if (eol == std::string::npos || source.compare(0, 8, "#version") != 0) return defines + source;
  return source.substr(0, eol + 1) + defines + source.substr(eol + 1);
}

GlProgramVariants::Entry& GlProgramVariants::Make(int key, std::string* error) {
  // References into an unordered_map survive rehashing, so programs handed out earlier stay valid
  // as variants are added.
  auto [it, fresh] = programs_.try_emplace(key);
  Entry& e = it->second;
  if (!fresh) return e;
  const std::string defines = defines_(key);
  const std::string vs = WithDefines(vertex_, defines), fs = WithDefines(fragment_, defines);
  std::string log;
  e.ok = e.program.Build(vs.c_str(), fs.c_str(), &log);
  if (e.ok && onBuilt_) onBuilt_(e.program);
  if (!e.ok) {
    Debug::LogError("Shader variant " + std::to_string(key) + " does not build: " + log);
    if (error) *error = log;
  }
  return e;
}

bool GlProgramVariants::Build(int key, std::string* error) {
  auto it = programs_.find(key);
  if (it != programs_.end()) {
    if (!it->second.ok && error) *error = "shader variant " + std::to_string(key) + " does not build";
    return it->second.ok;
  }
  return Make(key, error).ok;
}

GlProgram* GlProgramVariants::Use(int key) {
  Entry& e = Make(key, nullptr);
  if (!e.ok) return nullptr;
  e.program.Use();
  return &e.program;
}

}  // namespace engine
