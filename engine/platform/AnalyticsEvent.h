// One analytics event: a name and named fields holding integers, numbers, flags or texts.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// A field value. The constructors keep literals on the type they look like: 3 is an integer, true a flag,
// "Level_001" a text (never a flag).
class AnalyticsValue {
 public:
  using Variant = std::variant<std::int64_t, double, bool, std::string>;
  AnalyticsValue(int v) : v_(std::int64_t{v}) {}
  AnalyticsValue(std::int64_t v) : v_(v) {}
  AnalyticsValue(double v) : v_(v) {}
  AnalyticsValue(float v);  // kept at its shortest decimal form: 0.1f is written 0.1
  AnalyticsValue(bool v) : v_(v) {}
  AnalyticsValue(const char* v) : v_(std::string(v ? v : "")) {}
  AnalyticsValue(std::string_view v) : v_(std::string(v)) {}
  AnalyticsValue(std::string v) : v_(std::move(v)) {}

  const Variant& value() const { return v_; }
  bool operator==(const AnalyticsValue&) const = default;

 private:
  Variant v_;
};

struct AnalyticsField {
  std::string name;
  AnalyticsValue value;
};

struct AnalyticsEvent {
  std::string name;
  std::vector<AnalyticsField> fields;

  [[nodiscard]] const AnalyticsValue* Find(std::string_view field) const {  // nullptr when absent
    for (const AnalyticsField& f : fields)
      if (f.name == field) return &f.value;
    return nullptr;
  }
};

}  // namespace engine
