/*
 * Checks that taking a tool lock with an empty folder fails and that the reason names the
 * runtime-folder variable.
 */
#include <gtest/gtest.h>

#include "platform/ToolLock.h"

namespace otpix::platform {
namespace {

TEST(ToolLockFolderTest, NoSafeFolderRefusesWithTheReason) {
  std::string why;
  EXPECT_EQ(ToolLock::Take({}, "A1", why), nullptr);
  EXPECT_NE(why.find("XDG_RUNTIME_DIR"), std::string::npos);
}

}  // namespace
}  // namespace otpix::platform
