#include <gtest/gtest.h>

#include "platform/windows/Win32HidSystem.h"

namespace otpix::platform::windows {
namespace {

// The system's own calls run where no configuration tool is plugged in.
TEST(Win32HidSystemTest, ListsWithoutToolsAndRefusesDevicesThatAreNotThere) {
  Win32HidSystem system;
  for (const std::wstring& path : system.InterfacePaths()) EXPECT_FALSE(path.empty());
  const std::wstring missing = L"\\\\?\\hid#vid_2f6b&pid_0108#0&0&0&0#{4d1e55b2}";
  EXPECT_EQ(system.Query(missing), std::nullopt);
  EXPECT_EQ(system.Open(missing), nullptr);
}

}  // namespace
}  // namespace otpix::platform::windows
