/*
 * Reports a null or destroyed Ref target by type name and aborts, so control does not return to
 * the dereference.
 */
#include "engine/core/Ref.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Debug.h"

namespace engine::detail {

void FailDeadRef(const std::type_info& type, bool destroyed) {
  std::string text = "Ref<" + Debug::TypeName(type) + "> dereferenced " +
                     (destroyed ? "after its target was destroyed" : "while null") + " (test the Ref first)";
  Debug::LogError(text);
  // Skipped when the sink already echoes, to avoid a doubled message.
  if (!Debug::sink().echoToStderr) std::fprintf(stderr, "%s\n", text.c_str());
  std::abort();
}

}  // namespace engine::detail
