#include "module/wide_text.h"

namespace {

// Code points of the bytes 0x80 to 0x9F; the rest of the code page is
// Latin-1. The five bytes the code page leaves undefined stand for the C1
// control of the same value, as Windows converts them.
constexpr char16_t kHighBytes[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char Cp1252Byte(char16_t unit) {
  if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) return static_cast<char>(unit);
  for (int i = 0; i < 32; ++i) {
    if (kHighBytes[i] == unit) return static_cast<char>(0x80 + i);
  }
  return '?';
}

bool HighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool LowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

void WideTextToCp1252(char* field, std::size_t capacity, const GPS_WCHAR* wide) {
  if (capacity == 0) return;
  std::size_t length = 0;
  for (std::size_t i = 0; wide != nullptr && wide[i] != 0; ++i) {
    if (length + 1 >= capacity) break;
    const auto unit = static_cast<char16_t>(wide[i]);
    // A character beyond the 16-bit plane is one character, one '?'.
    if (HighSurrogate(unit) && LowSurrogate(static_cast<char16_t>(wide[i + 1]))) ++i;
    field[length++] = Cp1252Byte(unit);
  }
  field[length] = '\0';
}
