#include <gtest/gtest.h>
#include <stdlib.h>

#include <regex>

#include "editor/PlatformInfo.h"

namespace otpix::editor {
namespace {

TEST(PlatformInfo, OnlyTheRunningProgramHasAVersion) {
  EXPECT_TRUE(std::regex_match(ProgramVersionText(), std::regex(R"(\d+\.\d+\.\d+\.\d+)")));
  EXPECT_EQ(GetFileVersionText("/proc/self/exe"), ProgramVersionText());
  EXPECT_EQ(GetFileVersionText(OTPIX_TEST_DATA_DIR "/fixtures/options.def"), "");
  EXPECT_EQ(GetFileVersionText("/no/such/file"), "");
}

// Sets an environment variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = getenv(name)) old_ = old;
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(PlatformInfo, LocalAppDataFolderFollowsXdgDataHome) {
  ScopedEnv home("HOME", "/home/tester");
  {
    ScopedEnv data("XDG_DATA_HOME", "/data/tester");
    EXPECT_EQ(GetLocalAppDataFolder(), "/data/tester");
  }
  {
    ScopedEnv data("XDG_DATA_HOME", "relative/path");
    EXPECT_EQ(GetLocalAppDataFolder(), "/home/tester/.local/share");
  }
  ScopedEnv data("XDG_DATA_HOME", nullptr);
  EXPECT_EQ(GetLocalAppDataFolder(), "/home/tester/.local/share");
}

}  // namespace
}  // namespace otpix::editor
