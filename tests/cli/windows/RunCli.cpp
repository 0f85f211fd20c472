/*
 * The Windows version of RunCli. It builds one wide command line from quoted UTF-8 arguments and
 * starts otpix-cli with CreateProcessW, handing it inheritable pipe handles. Standard error is
 * read on a second thread while the calling thread writes the input and reads standard output, so
 * neither pipe can fill and stall the child. After both pipes end, it waits for the process and
 * returns its exit code.
 */
#include <windows.h>

#include <stdexcept>
#include <thread>

#include "base/windows/Utf16.h"
#include "tests/cli/CliProcess.h"

namespace otpix::cli::testing {
namespace {

// One argument as CommandLineToArgvW and the C run-time read it back.
std::wstring Quoted(const std::wstring& argument) {
  // A non-empty argument with no space, tab or quote goes unquoted; an empty one becomes "" so it
  // still counts as an argument.
  if (!argument.empty() && argument.find_first_of(L" \t\"") == std::wstring::npos) return argument;
  std::wstring quoted = L"\"";
  std::size_t backslashes = 0;
  for (const wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // Backslashes before a quote are doubled, and the quote escaped.
    quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(2 * backslashes, L'\\');
  return quoted + L"\"";
}

// A pipe whose one end the child inherits.
struct Pipe {
  HANDLE read = nullptr;
  HANDLE write = nullptr;
  explicit Pipe(bool childReads) {
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    if (!CreatePipe(&read, &write, &inherited, 0)) throw std::runtime_error("pipe failed");
    // Both ends are created inheritable, then the parent's end is taken back. For standard input
    // that is the write end; for the outputs it is the read end.
    SetHandleInformation(childReads ? write : read, HANDLE_FLAG_INHERIT, 0);
  }
};

// Everything the pipe brings until the child closes it, its line ends as on Linux.
std::string ReadAll(HANDLE pipe) {
  std::string text;
  char buffer[4096];
  DWORD got = 0;
  // ReadFile fails or returns zero bytes once the child's end is closed, which ends the loop.
  while (::ReadFile(pipe, buffer, sizeof buffer, &got, nullptr) && got > 0)
    text.append(buffer, got);
  CloseHandle(pipe);
  std::string lines;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Only a carriage return followed by a line feed is dropped. "a\r\nb\r" becomes "a\nb\r".
    if (text[i] != '\r' || i + 1 >= text.size() || text[i + 1] != '\n') lines += text[i];
  }
  return lines;
}

}  // namespace

CliOutcome RunCli(const std::vector<std::string>& arguments, const std::string& input) {
  Pipe in(true), out(false), err(false);
  std::wstring commandLine = Quoted(base::WideFromUtf8(OTPIX_CLI_PATH));
  for (const std::string& argument : arguments)
    commandLine += L" " + Quoted(base::WideFromUtf8(argument));
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = in.read;
  startup.hStdOutput = out.write;
  startup.hStdError = err.write;
  PROCESS_INFORMATION process{};
  const bool started = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0,
                                      nullptr, nullptr, &startup, &process);
  // The parent closes the child's ends even when the start failed. Otherwise ReadAll would never
  // see the pipes end.
  for (const HANDLE childEnd : {in.read, out.write, err.write}) CloseHandle(childEnd);
  if (!started) throw std::runtime_error("otpix-cli could not be started");
  CliOutcome outcome;
  // A separate thread drains standard error, so a child writing much there cannot block while this
  // thread waits on standard output.
  std::thread errors([&] { outcome.err = ReadAll(err.read); });
  DWORD written = 0;
  // The input is small enough for the pipe's buffer.
  if (!input.empty())
    WriteFile(in.write, input.data(), static_cast<DWORD>(input.size()), &written, nullptr);
  CloseHandle(in.write);
  outcome.out = ReadAll(out.read);
  errors.join();
  // Both pipes have ended by now, so this only waits for the process to exit.
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 0;
  GetExitCodeProcess(process.hProcess, &status);
  outcome.status = static_cast<int>(status);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return outcome;
}

}  // namespace otpix::cli::testing
