// Fuzzes the mapping of database rows onto records: a row of cells of any SQLite type (NULL, integers at the
// ends of int64, any double, any text) selected under a record type's column names, read into that record.
// A value read must come out of the record as it went in when it is read back a second time.
#include <cmath>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "fuzz/FuzzBytes.h"
#include "game/studio/Currency.h"
#include "game/studio/CurrentState.h"
#include "game/studio/DB_Collectable.h"
#include "game/studio/DbSchema.h"
#include "game/studio/EaseConfig.h"
#include "game/studio/GameSettings.h"
#include "game/studio/Level.h"
#include "game/studio/LocalizedText.h"
#include "game/studio/Prize.h"
#include "game/studio/ProgressionUnlock.h"
#include "game/studio/RSettings.h"
#include "game/studio/SqlDatabase.h"
#include "game/studio/UserSettings.h"

using namespace ZelvoGames;

namespace {

SqlDatabase& Db() {
  static SqlDatabase db;
  static const bool opened = db.OpenReadOnly(":memory:");
  FUZZ_CHECK(opened);
  return db;
}

DbValue Cell(FuzzBytes& in) {
  switch (in.Pick(5)) {
    case 0: return std::monostate{};
    case 1: return std::int64_t{static_cast<int8_t>(in.Byte())};
    case 2: return in.Raw<std::int64_t>();
    case 3: return in.Raw<double>();
    default: return in.Text(24);
  }
}

bool Same(const DbValue& a, const DbValue& b) {
  const auto* x = std::get_if<double>(&a);
  const auto* y = std::get_if<double>(&b);
  if (x && y && std::isnan(*x) && std::isnan(*y)) return true;
  return a == b;
}

template <class T>
void Run(FuzzBytes& in) {
  const DbSchema& schema = T::Schema();
  const size_t n = in.Pick(schema.columns.size() + 3);
  std::string sql = "SELECT ";
  std::vector<DbValue> params;
  for (size_t i = 0; i < n; ++i) {
    const size_t c = in.Pick(schema.columns.size() + 2);
    // Names come from the record or are fixed: the input only chooses among them and gives the cells.
    const std::string name = c < schema.columns.size() ? schema.columns[c].name : c == schema.columns.size() ? "id" : "unknownColumn";
    sql += (i ? ", ?" : "?") + std::string(" AS \"") + name + "\"";
    params.push_back(Cell(in));
  }
  if (n == 0) sql += "1 AS one";
  std::vector<T> rows;
  FUZZ_CHECK(Db().Query(schema, sql, params, [&rows]() -> DbTable& { return rows.emplace_back(); }));
  FUZZ_CHECK(rows.size() == 1);
  T again;
  for (const DbColumn& c : schema.columns) {
    const DbValue once = c.get(rows[0]);
    c.set(again, once);
    FUZZ_CHECK(Same(c.get(again), once));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzBytes in(data, size);
  switch (in.Pick(11)) {
    case 0: Run<GameSettings>(in); break;
    case 1: Run<RSettings>(in); break;
    case 2: Run<EaseConfig>(in); break;
    case 3: Run<UserSettings>(in); break;
    case 4: Run<Currency>(in); break;
    case 5: Run<CurrentState>(in); break;
    case 6: Run<Prize>(in); break;
    case 7: Run<ProgressionUnlock>(in); break;
    case 8: Run<LocalizedText>(in); break;
    case 9: Run<Level>(in); break;
    default: Run<DB_Collectable>(in); break;
  }
  return 0;
}
