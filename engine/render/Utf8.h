// UTF-8 text to code points; malformed bytes become U+FFFD rather than stopping the text.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

std::vector<uint32_t> DecodeUtf8(std::string_view text);

}  // namespace engine
