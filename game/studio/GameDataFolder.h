// The game data folder: where the shipped database "Scripts/Database/database.bytes" is found.
#pragma once
#include <string>

namespace ZelvoGames {

// API
//   GameDataFolder()   the first "data" folder beside the program or above it that holds the shipped database
//                      (the build writes build/data); when there is none, a folder under the run's temporary
//                      cache folder into which the database is built now from <content>/database/*.sql.
//                      Resolved once per runtime. A failed build is logged as an error; the path is still
//                      returned, so the database component fails on its own terms.
//   kShippedDbRelative  "Scripts/Database/database.bytes"
std::string GameDataFolder();
inline constexpr const char* kShippedDbRelative = "Scripts/Database/database.bytes";

}  // namespace ZelvoGames
