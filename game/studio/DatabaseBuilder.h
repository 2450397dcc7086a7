// Makes the shipped game database from its SQL source (content/database/*.sql) and checks its shape.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace ZelvoGames {

// API
//   Build(sqlFolder, outPath, version, error)   runs every *.sql of the folder, in name order, into a new
//                                               file written aside and renamed over outPath; stamps the
//                                               "DatabaseVersion" setting with VersionNumber(version); then
//                                               checks the result with Check. False (and error) on failure,
//                                               leaving any earlier outPath untouched.
//   Check(dbPath, error)                        every record type's table holds every column of the record,
//                                               with the column's SQL type; UserSettings, CurrentState and
//                                               Currency hold a row; GameSettings has "DatabaseVersion".
//   StoredVersion(dbPath)                       the file's "DatabaseVersion" setting; none when unreadable
struct DatabaseBuilder {
  static bool Build(const std::string& sqlFolder, const std::string& outPath, std::string_view version,
                    std::string& error);
  static bool Check(const std::string& dbPath, std::string& error);
  static std::optional<double> StoredVersion(const std::string& dbPath);
};

}  // namespace ZelvoGames
