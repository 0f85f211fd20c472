#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/ManualClock.h"
#include "tests/support/FakeHidController.h"
#include "toollink/KelvraDevList.h"
#include "toollink/KelvraHidTool.h"
#include "toollink/ToolIdentity.h"

namespace otpix::toollink {

inline HidDeviceInfo ToolInfo(std::string serial, std::uint16_t productId = 0x0108) {
  return {KelvraVendorID, productId, "Kelvra UT530", std::move(serial)};
}

// One UT530 plugged in, listed, activated and bound to a tool command component whose deadline
// runs on a fake clock.
class ToolLinkTest : public ::testing::Test {
 protected:
  ToolLinkTest() : device(controller.Plug(ToolInfo("A1"))) {
    device->UseClock(&clock);
    list.Activate();
    tool.SetKelvraDevList(&list);
  }

  // The one request the last operation wrote.
  const testsupport::Report& LastRequest() const { return device->Written().back(); }

  base::ManualClock clock;
  testsupport::FakeHidController controller;
  std::shared_ptr<testsupport::FakeHidDevice> device;
  TKelvraDevList list{controller};
  TKelvraHidTool tool{clock};
  TKvrByteArray send{};
  TKvrByteArray receive{};
};

}  // namespace otpix::toollink
