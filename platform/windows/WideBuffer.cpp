/*
 * Finds the first null in the span and converts only the units before it, so {'a','b',0,'x'}
 * yields "ab".
 */
#include "platform/windows/WideBuffer.h"

#include <algorithm>
#include <string_view>

#include "base/windows/Utf16.h"

namespace otpix::platform::windows {

std::string Utf8FromWideBuffer(std::span<const wchar_t> buffer) {
  const auto end = std::find(buffer.begin(), buffer.end(), L'\0');
  return base::Utf8FromWide(
      std::wstring_view(buffer.data(), static_cast<std::size_t>(end - buffer.begin())));
}

}  // namespace otpix::platform::windows
