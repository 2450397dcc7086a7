// Date-time type of database columns: whole seconds since the epoch, UTC.
#pragma once
#include <chrono>

namespace ZelvoGames {
using DbDateTime = std::chrono::sys_seconds;
}  // namespace ZelvoGames
