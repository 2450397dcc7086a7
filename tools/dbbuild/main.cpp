// dbbuild: makes the shipped game database from content/database/*.sql.
//   dbbuild <sql folder> <output .bytes file> [version]   (version: the application version by default)
#include <cstdio>
#include <string>

#include "engine/core/Version.h"
#include "game/studio/DatabaseBuilder.h"

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::fprintf(stderr, "usage: %s <sql folder> <output file> [version]\n", argv[0]);
    return 2;
  }
  const std::string version = argc == 4 ? argv[3] : engine::kApplicationVersion;
  std::string error;
  if (!ZelvoGames::DatabaseBuilder::Build(argv[1], argv[2], version, error)) {
    std::fprintf(stderr, "dbbuild: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
