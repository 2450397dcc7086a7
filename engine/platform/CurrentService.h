// The platform facades' way to their state: the current runtime's service, or one process-wide instance
// when no runtime exists (tools, early start-up).
#pragma once
#include "engine/core/Runtime.h"

namespace engine {

template <class T>
T& CurrentService() {
  if (Runtime* rt = Runtime::Current()) return rt->GetService<T>();
  static T processWide;
  return processWide;
}

}  // namespace engine
