/*
 * Checks that ToolLock::Take returns null and puts the reason in its out-parameter when it has no
 * folder, and that ToolLockFolder is an existing directory named locks.
 */
#include <gtest/gtest.h>

#include "platform/ToolLock.h"

namespace otpix::platform {
namespace {

TEST(ToolLockFolderTest, NoFolderRefusesWithTheReason) {
  std::string why;
  // An empty path stands for no folder at all.
  EXPECT_EQ(ToolLock::Take({}, "A1", why), nullptr);
  EXPECT_NE(why.find("local application-data folder"), std::string::npos);
}

TEST(ToolLockFolderTest, LockFolderIsTheUsersOwn) {
  const std::filesystem::path folder = ToolLockFolder();
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_EQ(folder.filename(), "locks");
  EXPECT_EQ(folder.parent_path().parent_path().filename(), "Kelvra");
}

}  // namespace
}  // namespace otpix::platform
