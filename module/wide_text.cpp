/*
 * Converts UTF-16 text to code page 1252 one unit at a time, null-ending the field whenever
 * capacity is nonzero.
 */
#include "module/wide_text.h"

#include "sdk/code_page_1252.h"

namespace {

bool HighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool LowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

void WideTextToCp1252(char* field, std::size_t capacity, const GPS_WCHAR* wide) {
  if (capacity == 0) return;
  std::size_t length = 0;
  for (std::size_t i = 0; wide != nullptr && wide[i] != 0; ++i) {
    // One byte stays free for the null: capacity 4 holds at most three characters.
    if (length + 1 >= capacity) break;
    const auto unit = static_cast<char16_t>(wide[i]);
    // A character beyond the 16-bit plane is one character, one '?'.
    if (HighSurrogate(unit) && LowSurrogate(static_cast<char16_t>(wide[i + 1]))) ++i;
    field[length++] = code_page_1252::ByteOf(unit);
  }
  field[length] = '\0';
}
