#include "game/studio/DbSchema.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace ZelvoGames {

const DbColumn* DbSchema::Find(std::string_view column) const {
  for (const DbColumn& c : columns) {
    if (c.name == column) return &c;
  }
  return nullptr;
}

const char* SqlTypeName(DbType type) {
  switch (type) {
    case DbType::Integer:
    case DbType::Bool:
      return "INTEGER";
    case DbType::Real:
      return "REAL";
    case DbType::Text:
    case DbType::DateTime:
      return "TEXT";
  }
  return "TEXT";
}

DbValue ToDbValue(int v) { return std::int64_t{v}; }
DbValue ToDbValue(float v) { return double{v}; }
DbValue ToDbValue(bool v) { return std::int64_t{v ? 1 : 0}; }
DbValue ToDbValue(const std::string& v) { return v; }
DbValue ToDbValue(DbDateTime v) { return FormatDbDateTime(v); }

namespace {

// SQLite's own reading of text as a number: the longest numeric prefix, 0 when there is none.
double TextToNumber(const std::string& s) { return std::strtod(s.c_str(), nullptr); }

// A real as an integer, saturated at the ends of int64 as SQLite's own CAST does (a plain cast of 1e300 is
// undefined behaviour); a NaN is 0.
std::int64_t RealToInteger(double d) {
  if (std::isnan(d)) return 0;
  constexpr double kTwo63 = 9223372036854775808.0;
  if (d >= kTwo63) return std::numeric_limits<std::int64_t>::max();
  if (d < -kTwo63) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(d);
}

std::int64_t CellToInteger(const DbValue& cell) {
  if (const auto* i = std::get_if<std::int64_t>(&cell)) return *i;
  if (const auto* d = std::get_if<double>(&cell)) return RealToInteger(*d);
  if (const auto* s = std::get_if<std::string>(&cell)) return RealToInteger(TextToNumber(*s));
  return 0;
}

// What a date-time text can say: the years 0000 to 9999.
constexpr std::int64_t kFirstDbSecond = -62167219200;  // 0000-01-01 00:00:00
constexpr std::int64_t kLastDbSecond = 253402300799;   // 9999-12-31 23:59:59

double CellToReal(const DbValue& cell) {
  if (const auto* i = std::get_if<std::int64_t>(&cell)) return static_cast<double>(*i);
  if (const auto* d = std::get_if<double>(&cell)) return *d;
  if (const auto* s = std::get_if<std::string>(&cell)) return TextToNumber(*s);
  return 0.0;
}

}  // namespace

// Numbers beyond the member's type saturate at its ends, so that a damaged or hand-edited cell gives the
// nearest value rather than a wrapped one (or undefined behaviour in the float conversion).
void FromDbValue(const DbValue& cell, int& out) {
  out = static_cast<int>(std::clamp<std::int64_t>(CellToInteger(cell), std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}
void FromDbValue(const DbValue& cell, float& out) {
  const double d = CellToReal(cell);
  constexpr double kMax = std::numeric_limits<float>::max();
  out = std::isnan(d) || std::isinf(d) ? static_cast<float>(d) : static_cast<float>(std::clamp(d, -kMax, kMax));
}
void FromDbValue(const DbValue& cell, bool& out) { out = CellToInteger(cell) != 0; }

void FromDbValue(const DbValue& cell, std::string& out) {
  if (const auto* s = std::get_if<std::string>(&cell)) {
    out = *s;
  } else if (const auto* i = std::get_if<std::int64_t>(&cell)) {
    out = std::to_string(*i);
  } else if (const auto* d = std::get_if<double>(&cell)) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.15g", *d);
    out = buf;
  } else {
    out.clear();
  }
}

void FromDbValue(const DbValue& cell, DbDateTime& out) {
  if (const auto* s = std::get_if<std::string>(&cell)) {
    out = ParseDbDateTime(*s);
  } else if (std::holds_alternative<std::int64_t>(cell) || std::holds_alternative<double>(cell)) {
    // A Unix time stored as a number, within the years a date-time text can hold.
    out = DbDateTime{std::chrono::seconds{std::clamp(CellToInteger(cell), kFirstDbSecond, kLastDbSecond)}};
  } else {
    out = DbDateTime{};
  }
}

std::string FormatDbDateTime(DbDateTime t) {
  const std::time_t secs = static_cast<std::time_t>(std::clamp<std::int64_t>(t.time_since_epoch().count(), kFirstDbSecond, kLastDbSecond));
  std::tm tm{};
  gmtime_r(&secs, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
  return buf;
}

DbDateTime ParseDbDateTime(std::string_view text) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  const std::string str(text);
  const int n = std::sscanf(str.c_str(), "%d-%d-%d%*1[ T]%d:%d:%d", &y, &mo, &d, &h, &mi, &s);
  if (n != 3 && n != 6) return DbDateTime{};
  if (mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 60) {
    return DbDateTime{};
  }
  using namespace std::chrono;
  const year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
  if (!ymd.ok()) return DbDateTime{};
  return DbDateTime{sys_days{ymd}.time_since_epoch() + hours{h} + minutes{mi} + seconds{s}};
}

}  // namespace ZelvoGames
