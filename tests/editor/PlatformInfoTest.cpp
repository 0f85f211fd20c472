#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "editor/PlatformInfo.h"

namespace otpix::editor {
namespace {

TEST(PlatformInfo, OnlyTheRunningProgramHasAVersion) {
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
  EXPECT_TRUE(std::regex_match(ProgramVersionText(), std::regex(R"(\d+\.\d+\.\d+\.\d+)")));
  EXPECT_EQ(GetFileVersionText("/proc/self/exe", self), ProgramVersionText());
  EXPECT_EQ(GetFileVersionText(OTPIX_TEST_DATA_DIR "/fixtures/options.def", self), "");
  EXPECT_EQ(GetFileVersionText("/no/such/file", self), "");
}

}  // namespace
}  // namespace otpix::editor
