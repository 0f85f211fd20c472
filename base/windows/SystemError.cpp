/*
 * Turns the calling thread's last Windows error code into the system's message text in UTF-8.
 */
#include "base/windows/SystemError.h"

#include <windows.h>

#include <string_view>

#include "base/windows/Utf16.h"

namespace otpix::base {

std::string LastErrorText() {
  const DWORD code = GetLastError();
  wchar_t* message = nullptr;
  // FORMAT_MESSAGE_ALLOCATE_BUFFER makes the call allocate the text and store its pointer through
  // &message; LocalFree releases it below.
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&message), 0, nullptr);
  if (length == 0) return "system error " + std::to_string(code);
  std::wstring_view text(message, length);
  // Trailing line ends and full stops are trimmed, so a message ending ".\r\n" comes back bare.
  while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L'.'))
    text.remove_suffix(1);
  std::string reason = Utf8FromWide(text);
  LocalFree(message);
  return reason;
}

}  // namespace otpix::base
