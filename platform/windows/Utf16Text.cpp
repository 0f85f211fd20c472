/*
 * Converts between UTF-16 and UTF-8 in two passes: a call without an output buffer measures the
 * result, and a second call fills a string of exactly that size.
 */
#include "platform/windows/Utf16Text.h"

#include <windows.h>

#include <algorithm>

namespace otpix::platform::windows {

std::string Utf8FromWide(std::wstring_view text) {
  // Empty text returns at once, so neither system call sees a length of zero.
  if (text.empty()) return {};
  const int wide = static_cast<int>(text.size());
  const int length =
      ::WideCharToMultiByte(CP_UTF8, 0, text.data(), wide, nullptr, 0, nullptr, nullptr);
  // A failed measuring call returns 0, giving an empty string; max keeps the size from ever being
  // negative.
  std::string out(static_cast<std::size_t>(std::max(length, 0)), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text.data(), wide, out.data(), length, nullptr, nullptr);
  return out;
}

std::wstring WideFromUtf8(std::string_view text) {
  if (text.empty()) return {};
  const int narrow = static_cast<int>(text.size());
  const int length = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), narrow, nullptr, 0);
  std::wstring out(static_cast<std::size_t>(std::max(length, 0)), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, text.data(), narrow, out.data(), length);
  return out;
}

std::string Utf8FromWideBuffer(std::span<const wchar_t> buffer) {
  // Without a null in the buffer, find returns its end and every unit is converted.
  const auto end = std::find(buffer.begin(), buffer.end(), L'\0');
  return Utf8FromWide(
      std::wstring_view(buffer.data(), static_cast<std::size_t>(end - buffer.begin())));
}

}  // namespace otpix::platform::windows
