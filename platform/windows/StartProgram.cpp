/*
 * Builds a Windows command line by quoting the program path and each UTF-8 argument, then starts
 * the program with CreateProcessW and closes both handles it returns, so nothing here waits on or
 * keeps the new process.
 */
#include "platform/windows/StartProgram.h"

#include <windows.h>

#include "base/windows/SystemError.h"
#include "base/windows/Utf16.h"

namespace otpix::platform::windows {
namespace {

// Backslashes are literal except in front of a quote, where each stands for half of itself.
void AppendQuoted(std::wstring& line, std::wstring_view argument) {
  line += L'"';
  std::size_t backslashes = 0;
  for (const wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // For a\"b the one pending backslash doubles and one more escapes the quote: a\\\"b.
    line.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    line += c;
    backslashes = 0;
  }
  line.append(backslashes * 2, L'\\');  // they stand before the closing quote
  line += L'"';
}

}  // namespace

std::wstring QuotedCommandLine(const std::filesystem::path& program,
                               const std::vector<std::string>& arguments) {
  std::wstring line;
  AppendQuoted(line, program.native());
  for (const std::string& argument : arguments) {
    line += L' ';
    AppendQuoted(line, base::WideFromUtf8(argument));
  }
  return line;
}

bool StartDetached(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                   std::string* error) {
  std::wstring line = QuotedCommandLine(program, arguments);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  // The path as application name means no search for the program; line is a writable copy because
  // CreateProcessW may modify the command-line buffer.
  if (!::CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &started)) {
    // The error text is read right after the failure, before any other call can change the last
    // error.
    if (error != nullptr) *error = base::LastErrorText();
    return false;
  }
  ::CloseHandle(started.hThread);
  ::CloseHandle(started.hProcess);
  return true;
}

}  // namespace otpix::platform::windows
