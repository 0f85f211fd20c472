/*
 * Tests how the process environment derives the data folder, the machine INI path and the
 * executable path. A scoped helper sets or clears one variable and puts back its earlier value
 * when it leaves scope, so the tests do not disturb each other.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "platform/ProcessEnvironment.h"

namespace otpix::platform {
namespace {

// Sets an environment variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Saves the current value, if there is one, for the destructor; an unset variable leaves old_
    // empty.
    if (const char* old = getenv(name)) old_ = old;
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    // Restores the earlier value, or removes a variable that did not exist before.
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

TEST(ProcessEnvironment, LocalAppDataFolderFollowsXdgDataHome) {
  const ProcessEnvironment environment;
  ScopedEnv home("HOME", "/home/tester");
  {
    ScopedEnv data("XDG_DATA_HOME", "/data/tester");
    EXPECT_EQ(environment.DataFolder(), "/data/tester");
  }
  {
    ScopedEnv data("XDG_DATA_HOME", "relative/path");
    // A relative value is ignored, so the folder falls back to HOME plus .local/share.
    EXPECT_EQ(environment.DataFolder(), "/home/tester/.local/share");
  }
  ScopedEnv data("XDG_DATA_HOME", nullptr);
  EXPECT_EQ(environment.DataFolder(), "/home/tester/.local/share");
  // With XDG_DATA_HOME unset and HOME empty there is no base to build on, so the result is empty.
  ScopedEnv noHome("HOME", "");
  EXPECT_EQ(environment.DataFolder(), "");
}

TEST(ProcessEnvironment, MachineIniFileCanBeNamedByTheEnvironment) {
  const ProcessEnvironment environment;
  {
    ScopedEnv named("KELVRA_SOFTWARE_INI", "/opt/kelvra/software.ini");
    EXPECT_EQ(environment.MachineIniPath(), "/opt/kelvra/software.ini");
  }
  // Both an empty and an unset variable fall back to the fixed path.
  for (const char* unset : {"", static_cast<const char*>(nullptr)}) {
    ScopedEnv named("KELVRA_SOFTWARE_INI", unset);
    EXPECT_EQ(environment.MachineIniPath(), "/etc/kelvra/software.ini");
  }
}

TEST(ProcessEnvironment, ExecutableIsThisProgram) {
  // Equivalence compares the files themselves, so the check holds however the path is spelled.
  EXPECT_TRUE(std::filesystem::equivalent(ProcessEnvironment().ExecutablePath(), "/proc/self/exe"));
}

}  // namespace
}  // namespace otpix::platform
