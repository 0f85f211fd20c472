/*
 * Tests the per-tool lock files that keep two programs from using the same configuration tool at
 * once. It also tests the controller wrapper that takes a lock when checking a device out and
 * releases it on check-in. Each fixture makes a folder unique by process ID and a counter, and
 * removes it afterwards, ignoring errors.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <string>

#include "platform/LockingHidController.h"
#include "platform/ToolLock.h"
#include "tests/support/FakeHidController.h"

namespace otpix::platform {
namespace {

class ToolLockTest : public ::testing::Test {
 protected:
  ToolLockTest() {
    // Static, so every test in the process gets a fresh number and its own folder.
    static std::atomic<int> counter{0};
    folder_ = std::filesystem::temp_directory_path() /
              ("otpix-lock-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(folder_);
  }
  ~ToolLockTest() override {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  std::filesystem::path folder_;
};

TEST_F(ToolLockTest, OneHolderAtATimeUntilTheHolderLetsGo) {
  std::string why;
  auto first = ToolLock::Take(folder_, "A1B2", why);
  ASSERT_NE(first, nullptr);
  // A second take on the same serial fails while the first handle lives, and fills in the reason.
  EXPECT_EQ(ToolLock::Take(folder_, "A1B2", why), nullptr);
  EXPECT_EQ(why, "another program is using it");
  EXPECT_NE(ToolLock::Take(folder_, "C3", why), nullptr);  // another tool is free
  // Dropping the handle releases the lock, so the same serial can be taken again.
  first.reset();
  EXPECT_NE(ToolLock::Take(folder_, "A1B2", why), nullptr);
}

TEST_F(ToolLockTest, SerialNumbersNameNoPathOutsideTheFolder) {
  // Slashes, dots and blanks each become an underscore: '../../etc/x y' gives '______etc_x_y', so
  // the file stays inside the folder; letters, digits, '-' and '_' are kept.
  EXPECT_EQ(ToolLockPath(folder_, "../../etc/x y"), folder_ / "otpix-tool-______etc_x_y.lock");
  EXPECT_EQ(ToolLockPath(folder_, "SIM-0001_a"), folder_ / "otpix-tool-SIM-0001_a.lock");
}

TEST_F(ToolLockTest, ASecondControllerDoesNotCheckOutALockedToolAndSaysWhich) {
  testsupport::FakeHidController hid;
  const auto device = hid.Plug({0x1234, 0x0105, "UT540", "A1"});
  const auto anonymous = hid.Plug({0x1234, 0x0102, "UT520", ""});
  // Two wrappers over one fake controller stand for two programs sharing the same lock folder.
  LockingHidController window(hid, folder_);
  LockingHidController commandLine(hid, folder_);

  ASSERT_TRUE(window.CheckOut(device));
  ASSERT_TRUE(window.CheckOut(anonymous));
  EXPECT_FALSE(commandLine.CheckOut(device));
  EXPECT_FALSE(commandLine.CheckOut(anonymous));
  // A tool without a serial number is named by vendor and product in hex, here 1234-0102.
  EXPECT_EQ(commandLine.TakeRefusals(),
            (std::vector<std::string>{
                "Configuration tool 'A1' is not used: another program is using it",
                "Configuration tool '1234-0102' is not used: another program is using it"}));
  // Taking the refusals empties the list.
  EXPECT_TRUE(commandLine.TakeRefusals().empty());

  // Checking in releases the lock, so the other wrapper can now check the device out.
  window.CheckIn(device);
  EXPECT_TRUE(commandLine.CheckOut(device));
}

TEST_F(ToolLockTest, AFailedCheckoutKeepsNoLock) {
  testsupport::FakeHidController hid;
  const auto device = hid.Plug({0x1234, 0x0105, "UT540", "A1"});
  hid.RefuseCheckOut(device);
  LockingHidController first(hid, folder_);
  EXPECT_FALSE(first.CheckOut(device));
  EXPECT_TRUE(first.TakeRefusals().empty());  // the device failed, not the lock
  std::string why;
  // No lock may be left behind after the failed checkout, so a direct take still succeeds.
  EXPECT_NE(ToolLock::Take(folder_, "A1", why), nullptr);
}

}  // namespace
}  // namespace otpix::platform
