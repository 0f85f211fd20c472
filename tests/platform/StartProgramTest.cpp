/*
 * Tests starting a program directly, without a shell. A recorder program supplied by the build
 * writes its arguments to a file, and the test checks that they arrive byte for byte and that
 * shell syntax in them runs nothing. It also checks that the exit code can be collected only once
 * and that a missing program is reported by name.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/StartProgram.h"

namespace otpix::platform {
namespace {

// Splits the file on NUL bytes, so each argument comes back whole, including an empty one or one
// with spaces.
std::vector<std::string> RecordedArguments(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::string> args;
  for (std::string arg; std::getline(in, arg, '\0');) args.push_back(arg);
  return args;
}

TEST(StartProgramTest, ArgumentsReachTheProgramLiterallyWithoutAnyShell) {
  const auto folder = std::filesystem::path(testing::TempDir()) / "start-program";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const auto record = folder / "args";
  const auto canary = folder / "touched";
  // The first argument names the record file; the others hold spaces, an empty string, command
  // substitution, a glob, quotes and redirection, any of which a shell would change or act on.
  const std::vector<std::string> args{record.string(),
                                      "two words",
                                      "",
                                      "$(touch " + canary.string() + ")",
                                      "`touch " + canary.string() + "`; touch " + canary.string(),
                                      "*",
                                      "'single' \"double\" \\back",
                                      "a|b&c>" + canary.string()};

  std::string error;
  auto program = StartProgram(OTPIX_ARGUMENT_RECORDER, args, &error);
  ASSERT_TRUE(program.has_value()) << error;
  EXPECT_GT(program->Pid(), 0);
  // The recorder exits with 7, so a matching value shows that the real exit status came back.
  EXPECT_EQ(program->Wait(), 7);
  EXPECT_EQ(program->Wait(), std::nullopt) << "a program is waited for once";

  // The record file name is not itself recorded, so the comparison starts at the second argument.
  EXPECT_EQ(RecordedArguments(record), std::vector<std::string>(args.begin() + 1, args.end()));
  // Any of the touch commands would have created this file had a shell interpreted them.
  EXPECT_FALSE(std::filesystem::exists(canary));
}

TEST(StartProgramTest, ExitCodeComesBack) {
  for (const auto& [path, code] : {std::pair{"/bin/true", 0}, std::pair{"/bin/false", 1}}) {
    auto program = StartProgram(path, {});
    ASSERT_TRUE(program.has_value()) << path;
    EXPECT_EQ(program->Wait(), code) << path;
  }
}

TEST(StartProgramTest, MissingProgramIsReportedWithItsName) {
  std::string error;
  // The message must hold the full path, blank included.
  EXPECT_FALSE(StartProgram("/nonexistent/Kelvra Reflash", {"x"}, &error).has_value());
  EXPECT_THAT(error, testing::HasSubstr("/nonexistent/Kelvra Reflash"));
  // A bare name is not looked up along PATH.
  EXPECT_FALSE(StartProgram("true", {}).has_value());
}

}  // namespace
}  // namespace otpix::platform
