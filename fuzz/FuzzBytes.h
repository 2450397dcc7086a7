// Reads a fuzz input as a stream of small choices (bytes, numbers, texts), with zeros once it runs out, so that
// any input decodes; and FUZZ_CHECK, which stops the process on a broken invariant in every build.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

class FuzzBytes {
 public:
  FuzzBytes(const uint8_t* data, size_t size) : p_(data), end_(data + size) {}

  bool empty() const { return p_ == end_; }
  uint8_t Byte() { return p_ < end_ ? *p_++ : 0; }
  // 0..n-1 (n > 0).
  size_t Pick(size_t n) { return Byte() % n; }
  template <class T>
  T Raw() {
    T v{};
    unsigned char b[sizeof(T)] = {};
    for (auto& c : b) c = Byte();
    std::memcpy(&v, b, sizeof(T));
    return v;
  }
  // A text of up to maxBytes bytes: its length first.
  std::string Text(size_t maxBytes) {
    const size_t n = Pick(maxBytes + 1);
    std::string s;
    for (size_t i = 0; i < n && p_ < end_; ++i) s.push_back(static_cast<char>(*p_++));
    return s;
  }
  // Whatever is left.
  std::string Rest() {
    std::string s(reinterpret_cast<const char*>(p_), static_cast<size_t>(end_ - p_));
    p_ = end_;
    return s;
  }

 private:
  const uint8_t* p_;
  const uint8_t* end_;
};

#define FUZZ_CHECK(cond)                                                                     \
  do {                                                                                       \
    if (!(cond)) {                                                                           \
      std::fprintf(stderr, "%s:%d: invariant broken: %s\n", __FILE__, __LINE__, #cond);      \
      std::abort();                                                                          \
    }                                                                                        \
  } while (0)
