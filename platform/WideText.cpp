/*
 * Converts a null-terminated wchar_t string, read as UTF-32, to UTF-8 one code point at a time.
 * Surrogates and values above U+10FFFF become U+FFFD.
 */
#include "platform/WideText.h"

#include <cstdint>

namespace otpix::platform {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsUnicodeScalar(char32_t c) {
  return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
}

void AppendUtf8(std::string& out, char32_t c) {
  if (!IsUnicodeScalar(c)) c = kReplacement;
  // The value decides the byte count. For example, U+00E9 is below 0x800, so it takes two bytes:
  // 0xC0|(0xE9>>6) gives 0xC3, and 0x80|(0xE9&0x3F) gives 0xA9.
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

std::string WideToUtf8(const wchar_t* text) {
  std::string out;
  if (text == nullptr) return out;
  static_assert(sizeof(wchar_t) == 4, "wide strings are UTF-32 on this platform");
  for (; *text != L'\0'; ++text) {
    // A negative wchar_t turns into a value above 0x10FFFF here, which AppendUtf8 then replaces
    // with U+FFFD.
    AppendUtf8(out, static_cast<char32_t>(static_cast<std::uint32_t>(*text)));
  }
  return out;
}

}  // namespace otpix::platform
