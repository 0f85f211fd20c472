#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace otpix::platform::windows {

// The command line that hands each argument over literally to a program that splits its command
// line the usual way (CommandLineToArgvW, the C runtime): every argument quoted, with the quotes
// and backslashes in it escaped, so none can split into two or run into the next.
[[nodiscard]] std::wstring QuotedCommandLine(const std::filesystem::path& program,
                                             const std::vector<std::string>& arguments);

// Starts the program at path (no search along PATH, no shell) with the given arguments; it runs
// on its own. False when it could not be started; then error (when given) says why.
[[nodiscard]] bool StartDetached(const std::filesystem::path& program,
                                 const std::vector<std::string>& arguments,
                                 std::string* error = nullptr);

}  // namespace otpix::platform::windows
