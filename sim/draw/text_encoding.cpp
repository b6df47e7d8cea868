/*
 * Converts between Windows-1252 bytes and Unicode. Each conversion from the code page maps byte by
 * byte through Cp1252ToCodePoint, then keeps the code point, writes it as UTF-8, or narrows it to
 * one UTF-16 unit. Conversions from UTF-8 step through the input with NextCodePoint, a strict
 * decoder that yields U+FFFD for each malformed sequence; Utf8ToCp1252 then maps every code point
 * through the code page's ByteOf.
 */
#include "sim/draw/text_encoding.h"

#include <cstddef>

#include "sdk/code_page_1252.h"
#include "sdk/utf8.h"

namespace text_encoding {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

void AppendUtf8(std::string& out, char32_t code_point) {
  // Four units hold the longest UTF-8 encoding; only as many as EncodeUtf8 reports are appended.
  char units[4];
  out.append(units, unicode::EncodeUtf8(code_point, units));
}

// Decodes the sequence at utf8[pos], advancing pos past it; a malformed
// sequence yields kReplacement and advances past its lead byte only, so that
// the byte that broke it starts the next sequence.
char32_t NextCodePoint(std::string_view utf8, std::size_t& pos) {
  const auto lead = static_cast<unsigned char>(utf8[pos++]);
  if (lead < 0x80) return lead;
  int continuation_count = 0;
  char32_t code_point = 0;
  char32_t minimum = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    continuation_count = 1;
    code_point = lead & 0x1F;
    minimum = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    continuation_count = 2;
    code_point = lead & 0x0F;
    minimum = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    continuation_count = 3;
    code_point = lead & 0x07;
    minimum = 0x10000;
  } else {
    // Leads C0 and C1 can only start overlong two-byte forms, and F5 to FF would exceed U+10FFFF,
    // so they fail here before any continuation byte is read.
    return kReplacement;
  }
  std::size_t next = pos;
  for (int i = 0; i < continuation_count; ++i, ++next) {
    if (next >= utf8.size()) return kReplacement;
    const auto byte = static_cast<unsigned char>(utf8[next]);
    if ((byte & 0xC0) != 0x80) return kReplacement;
    // Example: E2 82 AC starts at 0x2, then (0x2 << 6) | 0x02 = 0x82, then (0x82 << 6) | 0x2C =
    // 0x20AC, which passes the minimum of 0x800.
    code_point = (code_point << 6) | (byte & 0x3F);
  }
  // The minimum rejects overlong forms: E0 80 80 decodes to 0, below 0x800; ED A0 80 gives the
  // surrogate 0xD800.
  if (code_point < minimum || code_point > 0x10FFFF ||
      (code_point >= 0xD800 && code_point <= 0xDFFF)) {
    return kReplacement;
  }
  pos = next;
  return code_point;
}

}  // namespace

char32_t Cp1252ToCodePoint(unsigned char byte) { return code_page_1252::CodePointOf(byte); }

std::u32string Cp1252ToCodePoints(std::string_view cp1252) {
  std::u32string out;
  out.reserve(cp1252.size());
  for (const char c : cp1252) out += Cp1252ToCodePoint(static_cast<unsigned char>(c));
  return out;
}

std::string Cp1252ToUtf8(std::string_view cp1252) {
  std::string out;
  out.reserve(cp1252.size());
  for (const char c : cp1252) AppendUtf8(out, Cp1252ToCodePoint(static_cast<unsigned char>(c)));
  return out;
}

std::u16string Cp1252ToUtf16(std::string_view cp1252) {
  std::u16string out;
  out.reserve(cp1252.size());
  for (const char c : cp1252) {
    out += static_cast<char16_t>(Cp1252ToCodePoint(static_cast<unsigned char>(c)));
  }
  return out;
}

std::string Utf8ToCp1252(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  // Each step consumes at least one byte and emits one, so the output never outgrows the reserve.
  for (std::size_t pos = 0; pos < utf8.size();)
    out += code_page_1252::ByteOf(NextCodePoint(utf8, pos));
  return out;
}

std::u32string DecodeUtf8(std::string_view utf8) {
  std::u32string out;
  out.reserve(utf8.size());
  for (std::size_t pos = 0; pos < utf8.size();) out += NextCodePoint(utf8, pos);
  return out;
}

}  // namespace text_encoding
