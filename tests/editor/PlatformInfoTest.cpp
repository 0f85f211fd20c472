#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "editor/PlatformInfo.h"

namespace otpix::editor {
namespace {

TEST(PlatformInfo, OnlyTheRunningProgramHasAVersion) {
  // This test's source stands in for the program file, named here another way.
  const std::filesystem::path self = OTPIX_TEST_DATA_DIR "/PlatformInfoTest.cpp";
  EXPECT_TRUE(std::regex_match(ProgramVersionText(), std::regex(R"(\d+\.\d+\.\d+\.\d+)")));
  EXPECT_EQ(GetFileVersionText(OTPIX_TEST_DATA_DIR "/../editor/./PlatformInfoTest.cpp", self),
            ProgramVersionText());
  EXPECT_EQ(GetFileVersionText(OTPIX_TEST_DATA_DIR "/fixtures/options.def", self), "");
  EXPECT_EQ(GetFileVersionText("/no/such/file", self), "");
}

}  // namespace
}  // namespace otpix::editor
