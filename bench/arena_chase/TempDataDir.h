// A data folder of its own for a benchmark runtime, removed with this object: runs never touch a player's data.
#pragma once
#include <string>

class TempDataDir {
 public:
  TempDataDir();  // throws std::runtime_error when no folder can be made
  ~TempDataDir();
  TempDataDir(const TempDataDir&) = delete;
  TempDataDir& operator=(const TempDataDir&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};
