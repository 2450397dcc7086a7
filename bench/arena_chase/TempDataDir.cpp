/*
 * Creates a uniquely named folder under the system's temporary directory and deletes it with its
 * contents on destruction.
 */
#include "TempDataDir.h"

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>

TempDataDir::TempDataDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "arena_chase_XXXXXX").string();
  // mkdtemp writes the final name over the X's in place.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary data folder");
  path_ = pattern;
}

TempDataDir::~TempDataDir() {
  // With an error code remove_all reports a failed removal there instead of throwing from the
  // destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}
