#pragma once

#include <cstddef>
#include <string_view>

namespace foundation {

// The number of UTF-16 code units that the UTF-8 bytes decode to: one per character,
// two for a character beyond U+FFFF. Each byte of an invalid sequence counts as one,
// since path bytes on Linux need not be UTF-8.
size_t utf16_length(std::string_view utf8);

}  // namespace foundation
