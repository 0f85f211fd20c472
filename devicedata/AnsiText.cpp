/*
 * Converts text between the Windows-1252 code page and UTF-8. Conversion goes through code points:
 * a table covers bytes 0x80..0x9F, and every other byte equals its code point. Decoding rejects
 * malformed and overlong sequences without moving, and the caller steps over one byte.
 */
#include "devicedata/AnsiText.h"

#include <array>
#include <cstdint>
#include <optional>

namespace otpix::devicedata {

namespace {

// Code points of the bytes 0x80..0x9F; every other byte stands for the code point of its value.
constexpr std::array<char32_t, 32> kHighControlRange = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The lookup index is byte - 0x80, so bytes 0x80..0x9F map to entries 0..31.
char32_t CodePointOf(unsigned char byte) {
  if (byte >= 0x80 && byte <= 0x9F) return kHighControlRange[byte - 0x80];
  return byte;
}

// Code points below 0x80 or in 0xA0..0xFF are their own byte. Anything else is searched for in the
// table, and the byte is 0x80 plus its index. A code point found nowhere gives nullopt.
std::optional<unsigned char> AnsiByteOf(char32_t codePoint) {
  if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) {
    return static_cast<unsigned char>(codePoint);
  }
  for (std::size_t i = 0; i < kHighControlRange.size(); ++i) {
    if (kHighControlRange[i] == codePoint) return static_cast<unsigned char>(0x80 + i);
  }
  return std::nullopt;
}

// Writes at most three bytes. That is enough for every code point CodePointOf can return, which
// are all below 0x10000. Example: 0xB1 is below 0x800, so it becomes 0xC0 | 0x02 = 0xC2, then 0x80
// | 0x31 = 0xB1.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Decodes one UTF-8 sequence at text[pos]; on success advances pos past it.
std::optional<char32_t> DecodeUtf8(std::string_view text, std::size_t& pos) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  int continuation = 0;
  char32_t cp = 0;
  char32_t minimum = 0;
  if (lead < 0x80) {
    ++pos;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    continuation = 1, cp = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    continuation = 2, cp = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    continuation = 3, cp = lead & 0x07, minimum = 0x10000;
  } else {
    return std::nullopt;
  }
  // The sequence needs its lead byte plus `continuation` more bytes inside text. Otherwise a
  // truncated sequence at the end fails and pos stays put.
  if (pos + continuation >= text.size()) return std::nullopt;
  for (int i = 1; i <= continuation; ++i) {
    const auto next = static_cast<unsigned char>(text[pos + i]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    cp = (cp << 6) | (next & 0x3F);
  }
  // The minimum refuses overlong forms. For example, C0 80 decodes to 0, which is below 0x80, and
  // is refused.
  if (cp < minimum || cp > 0x10FFFF) return std::nullopt;
  pos += continuation + 1;
  return cp;
}

}  // namespace

std::string AnsiToUtf8(std::string_view ansi) {
  std::string out;
  out.reserve(ansi.size());
  for (const char c : ansi) AppendUtf8(out, CodePointOf(static_cast<unsigned char>(c)));
  return out;
}

std::string Utf8ToAnsi(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const auto cp = DecodeUtf8(utf8, pos);
    if (!cp) {
      out += '?';
      // A failed decode leaves pos on the bad byte, so it is skipped by hand. Each byte of a
      // malformed sequence thus yields its own '?'.
      ++pos;
      continue;
    }
    out += static_cast<char>(AnsiByteOf(*cp).value_or('?'));
  }
  return out;
}

}  // namespace otpix::devicedata
