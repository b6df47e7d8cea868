// UTF-8, the encoding the bench prints and a settings file's UTF-16 is held
// in while it is edited.
#pragma once

#include <cstddef>

namespace unicode {

// The UTF-8 bytes of one code point into `units`; the count (1 to 4).
// Surrogates are encoded like any other code point, so that a file's unpaired
// ones survive a round trip.
constexpr std::size_t EncodeUtf8(char32_t code_point, char (&units)[4]) {
  if (code_point < 0x80) {
    units[0] = static_cast<char>(code_point);
    return 1;
  }
  if (code_point < 0x800) {
    units[0] = static_cast<char>(0xC0 | (code_point >> 6));
    units[1] = static_cast<char>(0x80 | (code_point & 0x3F));
    return 2;
  }
  if (code_point < 0x10000) {
    units[0] = static_cast<char>(0xE0 | (code_point >> 12));
    units[1] = static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
    units[2] = static_cast<char>(0x80 | (code_point & 0x3F));
    return 3;
  }
  units[0] = static_cast<char>(0xF0 | (code_point >> 18));
  units[1] = static_cast<char>(0x80 | ((code_point >> 12) & 0x3F));
  units[2] = static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
  units[3] = static_cast<char>(0x80 | (code_point & 0x3F));
  return 4;
}

}  // namespace unicode
