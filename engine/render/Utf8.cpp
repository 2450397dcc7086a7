/*
 * Turns UTF-8 bytes into code points in one pass: the lead byte gives the sequence length and
 * first bits, and each continuation byte adds six more.
 */
#include "engine/render/Utf8.h"

namespace engine {

std::vector<uint32_t> DecodeUtf8(std::string_view s) {
  std::vector<uint32_t> out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    auto c = static_cast<unsigned char>(s[i]);
    size_t extra;
    uint32_t cp;
    if (c < 0x80) {
      extra = 0, cp = c;
    } else if ((c >> 5) == 0x6) {
      extra = 1, cp = c & 0x1Fu;
    } else if ((c >> 4) == 0xE) {
      extra = 2, cp = c & 0x0Fu;
    } else if ((c >> 3) == 0x1E) {
      extra = 3, cp = c & 0x07u;
    } else {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    bool ok = i + extra < s.size();
    for (size_t k = 1; ok && k <= extra; ++k) {
      auto cc = static_cast<unsigned char>(s[i + k]);
      ok = (cc & 0xC0) == 0x80;
      cp = (cp << 6) | (cc & 0x3Fu);
    }
    if (!ok || cp > 0x10FFFF) {
      // Only one byte is skipped, so the bytes after a broken lead are read afresh: E2 41 gives
      // U+FFFD, then 'A'.
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += extra + 1;
  }
  return out;
}

}  // namespace engine
