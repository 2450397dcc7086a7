/*
 * Runs the JSON library's event parser over a text without building a document and turns the first
 * fault into a message with its path. The parser calls PathTracker for each token; the tracker
 * keeps one frame per open array or object, and returning false from a callback stops the parse.
 * Check then hands back the recorded fault, or an empty text.
 */
#include "engine/content/JsonGuard.h"

#include <nlohmann/json.hpp>
#include <vector>

namespace engine {

namespace {

using Json = nlohmann::json;

// Follows where the parser stands (keys and array indexes); stops at the first fault.
class PathTracker : public nlohmann::json_sax<Json> {
 public:
  std::string fault;

  bool null() override { return Value(); }
  bool boolean(bool) override { return Value(); }
  bool number_integer(number_integer_t) override { return Value(); }
  bool number_unsigned(number_unsigned_t) override { return Value(); }
  bool number_float(number_float_t, const string_t&) override { return Value(); }
  bool string(string_t&) override { return Value(); }
  bool binary(binary_t&) override { return Value(); }
  bool start_object(std::size_t) override { return Open(false); }
  bool key(string_t& k) override {
    frames_.back().key = k;
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(true); }
  bool end_array() override { return Close(); }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) override {
    std::string why = ex.what();
    // "[json.exception.out_of_range.406] number overflow parsing '1e400'": the part after the tag.
    if (auto close = why.find("] "); close != std::string::npos) why = why.substr(close + 2);
    fault = Path() + ": bad JSON: " + why + " (byte " + std::to_string(position) + ")";
    return false;
  }

 private:
  struct Frame {
    bool array = false;
    std::size_t index = 0;
    std::string key;
  };
  std::vector<Frame> frames_;

  std::string Path() const {
    std::string p = "/";
    for (std::size_t i = 0; i < frames_.size(); ++i) {
      // The text already starts with a slash, so the first frame adds none: key a, index 3, key b
      // give "/a/3/b".
      if (i) p += '/';
      p += frames_[i].array ? std::to_string(frames_[i].index) : frames_[i].key;
    }
    return p;
  }
  // Counts a finished value, so index names the element still to come: after three good values a
  // fault is reported at 3.
  bool Value() {
    if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
    return true;
  }
  bool Open(bool array) {
    // Tested before the push, so 128 open levels pass and the 129th is refused.
    if (frames_.size() >= JsonGuard::kMaxDepth) {
      fault = Path() + ": nested deeper than " + std::to_string(JsonGuard::kMaxDepth) + " levels";
      return false;
    }
    frames_.push_back({array, 0, {}});
    return true;
  }
  bool Close() {
    // The frame goes first, so that Value counts the closed container as one element of its parent
    // array.
    frames_.pop_back();
    return Value();
  }
};

}  // namespace

std::string JsonGuard::Check(std::string_view text) {
  PathTracker tracker;
  const bool ok = Json::sax_parse(text, &tracker);
  if (ok) return {};
  return tracker.fault.empty() ? std::string("/: bad JSON") : tracker.fault;
}

}  // namespace engine
