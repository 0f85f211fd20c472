/*
 * Tests the Linux HID controller with a queue dispatcher, whose posted work runs only when the
 * test calls RunPending, and a steady clock. The device-change notice is posted rather than
 * delivered at once. Enumeration must return stable objects. Checkout refuses devices the
 * controller did not hand out. The data handler can be set and cleared. A separate test builds an
 * HidapiDevice on a path that cannot be opened and checks that each operation fails and no reader
 * starts.
 */
#include <gtest/gtest.h>

#include <optional>

#include "base/QueueDispatcher.h"
#include "platform/LinuxHidController.h"
#include "platform/SteadyClock.h"

namespace otpix::platform {
namespace {

using std::chrono::milliseconds;

// A device of another controller, as the simulator hands out.
class ForeignDevice final : public toollink::HidDevice {
 public:
  const toollink::HidDeviceInfo& Info() const override { return info_; }
  std::size_t InputReportLength() const override { return 65; }
  std::size_t OutputReportLength() const override { return 65; }
  bool FlushInput() override { return true; }
  bool WriteReport(std::span<const std::uint8_t>) override { return true; }
  // Always answers with a timeout, so a read on this device never delivers data.
  toollink::HidReadResult ReadReport(std::span<std::uint8_t>, milliseconds) override {
    return toollink::HidReadResult::Timeout;
  }

 private:
  toollink::HidDeviceInfo info_;
};

class LinuxHidControllerTest : public testing::Test {
 protected:
  base::QueueDispatcher dispatcher_;
  SteadyClock clock_;
};

TEST_F(LinuxHidControllerTest, FirstNoticeReachesTheHandlerOnceTheEventLoopRuns) {
  LinuxHidController controller(dispatcher_, clock_);
  std::optional<bool> arrived;
  controller.SetDeviceChangeHandler([&](bool a) { arrived = a; });
  EXPECT_FALSE(arrived.has_value()) << "the notice waits for the event loop";
  dispatcher_.RunPending();
  ASSERT_TRUE(arrived.has_value());
  // The first notice says whether any device is present, so it must agree with what Enumerate
  // finds right now.
  EXPECT_EQ(*arrived, !controller.Enumerate().empty());

  arrived.reset();
  // With no hot-plug change since the first notice, processing notifications must post nothing for
  // the handler.
  controller.ProcessNotifications();  // nothing came or went meanwhile here
  dispatcher_.RunPending();
  EXPECT_FALSE(arrived.has_value());
}

TEST_F(LinuxHidControllerTest, EnumerationGivesTheSameObjectForAPluggedDevice) {
  LinuxHidController controller(dispatcher_, clock_);
  const auto first = controller.Enumerate();
  // Equality compares the device handles, so a second enumeration must return the same objects,
  // not fresh ones for the same device.
  EXPECT_EQ(controller.Enumerate(), first);
}

TEST_F(LinuxHidControllerTest, OnlyItsOwnDevicesCanBeCheckedOut) {
  LinuxHidController controller(dispatcher_, clock_);
  // A device built outside the controller and a null pointer are both refused; checking in an
  // unknown device must simply do nothing.
  EXPECT_FALSE(controller.CheckOut(std::make_shared<ForeignDevice>()));
  EXPECT_FALSE(controller.CheckOut(nullptr));
  controller.CheckIn(std::make_shared<ForeignDevice>());  // harmless
}

TEST_F(LinuxHidControllerTest, DataHandlerCanBeAttachedAndDetached) {
  LinuxHidController controller(dispatcher_, clock_);
  EXPECT_FALSE(controller.HasDataHandler());
  controller.SetDataHandler(
      [](const toollink::HidDevicePtr&, std::uint8_t, std::span<const std::uint8_t>) {});
  EXPECT_TRUE(controller.HasDataHandler());
  // An empty function detaches the handler.
  controller.SetDataHandler({});
  EXPECT_FALSE(controller.HasDataHandler());
}

TEST(HidapiDeviceTest, DeviceThatCannotBeOpenedFailsEveryOperationCleanly) {
  SteadyClock clock;
  // The path names no existing node, so opening fails and the device stays closed for every later
  // call.
  HidapiDevice device("/nonexistent/hidraw99", {0x2F6B, 0x0108, "UT530", "S1"},
                      ReportFraming(65, 65, false), clock);
  EXPECT_FALSE(device.Open());
  EXPECT_FALSE(device.FlushInput());
  const std::vector<std::uint8_t> request(65, 0);
  EXPECT_FALSE(device.WriteReport(request));
  std::vector<std::uint8_t> reply(65);
  // A closed device reads as gone rather than as a timeout, even with a zero wait.
  EXPECT_EQ(device.ReadReport(reply, milliseconds(0)), toollink::HidReadResult::Gone);
  // The callback must never run, since no reader can start on a device that is not open.
  device.StartReader([](std::vector<std::uint8_t>) { ADD_FAILURE() << "no reader may run"; });
  // The identity given at construction stays readable without an open device.
  EXPECT_EQ(device.Info().serialNumber, "S1");
}

}  // namespace
}  // namespace otpix::platform
