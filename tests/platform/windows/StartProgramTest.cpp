/*
 * Checks that QuotedCommandLine builds a line which CommandLineToArgvW splits back into the
 * program path and every argument exactly as given. The cases cover empty arguments, embedded
 * quotes, trailing and doubled backslashes, shell characters and non-ASCII text. It also checks
 * that StartDetached fails and fills in an error for a program that does not exist.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

#include "base/windows/Utf16.h"
#include "platform/windows/StartProgram.h"

namespace otpix::platform::windows {
namespace {

// Splits a command line as the started program does.
std::vector<std::string> SplitAsTheProgramWould(const std::wstring& line) {
  int count = 0;
  // CommandLineToArgvW allocates the array, and LocalFree releases it once the arguments are
  // copied.
  wchar_t** split = ::CommandLineToArgvW(line.c_str(), &count);
  std::vector<std::string> arguments;
  // Each argument comes back as a wide string and is turned into UTF-8 so it can be compared with
  // the input.
  for (int i = 0; i < count; ++i) arguments.push_back(base::Utf8FromWide(split[i]));
  ::LocalFree(split);
  return arguments;
}

TEST(StartProgramTest, EveryArgumentArrivesAsItWasGiven) {
  // Under the splitting rules, backslashes before a quote or at the end of a quoted argument must
  // be doubled to survive, which the backslash cases exercise.
  const std::vector<std::string> arguments{"plain",
                                           "",
                                           "two words",
                                           "say \"hi\"",
                                           "C:\\Program Files\\Kelvra\\",
                                           "a\\\\\"b",
                                           "\\\\server\\share\\\\",
                                           "x\" & calc.exe & \"",
                                           "\xc3\xb6\xc3\xa4"};
  const std::wstring line =
      QuotedCommandLine(L"C:\\Program Files\\Kelvra Reflash\\Kelvra Reflash.exe", arguments);
  std::vector<std::string> expected{"C:\\Program Files\\Kelvra Reflash\\Kelvra Reflash.exe"};
  expected.insert(expected.end(), arguments.begin(), arguments.end());
  EXPECT_EQ(SplitAsTheProgramWould(line), expected);
}

TEST(StartProgramTest, MissingProgramIsNotStartedAndSaysWhy) {
  std::string error;
  // The empty braces mean no arguments; the reason lands in error.
  EXPECT_FALSE(StartDetached(L"C:\\nowhere\\missing-program.exe", {}, &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace otpix::platform::windows
