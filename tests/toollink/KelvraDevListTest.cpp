// The tool list: which devices are tools, what the owner is told on changes, and the choice of
// the current tool.
#include <string>
#include <vector>

#include "tests/toollink/ToolLinkFixture.h"
#include "toollink/ToolResults.h"

namespace otpix::toollink {
namespace {

// A device whose vendor and product pair is not accepted as a tool, used to show it is listed but
// kept out of the tool table.
const HidDeviceInfo mouse{0x046D, 0xC077, "USB Optical Mouse", ""};

// Of four plugged devices, all are listed and checked out. Only 0x0108 and 0x04A7 enter the table;
// ToolIdentityTest shows 0x0305 is not accepted. Index is the position in the full device list, so
// the entries sit at 1 and 3.
TEST(KelvraDevListTest, ListsEveryDeviceButTakesOnlyToolsIntoTheTable) {
  testsupport::FakeHidController controller;
  controller.Plug(mouse);
  controller.Plug(ToolInfo("A1", 0x0108));
  controller.Plug({KelvraVendorID, 0x0305, "", "C3"});
  controller.Plug({KelvraVendorID, 0x04A7, "", "D4"});
  TKelvraDevList list(controller);

  EXPECT_EQ(list.HidDevices().size(), 4u);
  ASSERT_EQ(list.CTData().Count(), 2);
  const TCTEntry& first = list.CTData().Entries[0];
  EXPECT_EQ(first.Name, "Kelvra UT530");
  EXPECT_EQ(first.Index, 1);
  EXPECT_EQ(first.ProductID, 0x0108);
  EXPECT_EQ(first.SerialNumber, "A1");
  const TCTEntry& second = list.CTData().Entries[1];
  // Without a product string, the name is built from the ids in four-digit lower-case hex, so
  // 0x04A7 becomes "04a7".
  EXPECT_EQ(second.Name, "Device VID=2f6b PID=04a7");
  EXPECT_EQ(second.Index, 3);
  EXPECT_TRUE(list.Connected());
  EXPECT_EQ(controller.CheckedOut().size(), 4u);
}

TEST(KelvraDevListTest, NamesADeviceWithoutProductStringByItsIds) {
  EXPECT_EQ(DisplayName({0x1234, 0x01A8, "", ""}), "Device VID=1234 PID=01a8");
  EXPECT_EQ(DisplayName({0x1234, 0x01A8, "Tool", ""}), "Tool");
}

TEST(KelvraDevListTest, ReleasesDevicesThatLeaveAndAllDevicesAtTheEnd) {
  testsupport::FakeHidController controller;
  auto tool = controller.Plug(ToolInfo("A1"));
  controller.Plug(mouse);
  {
    TKelvraDevList list(controller);
    // Unplugging drops the tool and returns it to the controller, leaving only the other device.
    // Destroying the list at the end of the block returns that one as well.
    controller.Unplug(tool);
    EXPECT_FALSE(list.Connected());
    EXPECT_EQ(list.HidDevices().size(), 1u);
    EXPECT_EQ(controller.CheckedOut().size(), 1u);
  }
  EXPECT_TRUE(controller.CheckedOut().empty());
}

// Starts from the fixture's one listed tool and logs both list callbacks in order.
class DevListEventsTest : public ToolLinkTest {
 protected:
  DevListEventsTest() {
    list.OnDeviceChange = [this](TKelvraDevList&, bool arrived) {
      events.push_back(arrived ? "change arrived" : "change left");
    };
    list.OnMultipleDevices = [this](TKelvraDevList&, const std::vector<std::string>& names) {
      events.push_back("multiple " + std::to_string(names.size()));
    };
  }
  std::vector<std::string> events;
};

// A second tool gives an arrival, then a report naming two tools. Its removal gives only "change
// left", because one tool remains. Plugging it back repeats the first pair.
TEST_F(DevListEventsTest, TellsTheOwnerOfArrivalsRemovalsAndSeveralTools) {
  auto second = controller.Plug(ToolInfo("B2"));
  controller.Unplug(second);
  controller.Plug(second);
  const std::vector<std::string> expected = {"change arrived", "multiple 2", "change left",
                                             "change arrived", "multiple 2"};
  EXPECT_EQ(events, expected);
}

TEST_F(DevListEventsTest, TellsNothingBeforeActivationButKeepsTheTableCurrent) {
  // While deactivated, no callback fires, yet the table already counts two tools. After Activate,
  // the unplug gives exactly one event.
  list.Deactivate();
  auto second = controller.Plug(ToolInfo("B2"));
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(list.CTData().Count(), 2);
  list.Activate();
  controller.Unplug(second);
  EXPECT_EQ(events.size(), 1u);
}

TEST_F(DevListEventsTest, AStreamingToolThatLeavesIsCleanedUp) {
  device->SetResponder([this](std::span<const std::uint8_t> request) {
    return std::vector<testsupport::Report>{device->Reply(request, {}, 0, 6)};
  });
  ASSERT_EQ(tool.StartStreaming(1, send), ResultOK);
  ASSERT_TRUE(list.IsStreaming());
  // Unplugging the streaming tool ends streaming and removes id 6 from the counter, so IndexOf
  // gives -1. It sets JustStopped, the flag that keeps the first counter gaps silent, and drops
  // the device from the streaming set.
  controller.Unplug(device);
  EXPECT_FALSE(list.IsStreaming());
  EXPECT_EQ(list.StreamingNumberOfDevices(), 0);
  EXPECT_EQ(list.Streaming().Counter.IndexOf(6), -1);
  EXPECT_TRUE(list.Streaming().JustStopped);
  EXPECT_FALSE(list.Streaming().Devices.Holds(device.get()));
}

TEST_F(DevListEventsTest, SelectionFollowsIndexSerialAndDeviceObject) {
  auto second = controller.Plug(ToolInfo("B2", 0x0102));
  // With two tools, only indices 0 and 1 exist. A failed SetCurrentDevice leaves index 0 selected,
  // and selecting 1 loads that tool's product id, serial and device object.
  EXPECT_FALSE(tool.SetCurrentDevice(2));
  EXPECT_EQ(tool.CurrentDeviceIndex(), 0);
  ASSERT_TRUE(tool.SetCurrentDevice(1));
  EXPECT_EQ(tool.ProductID(), 0x0102);
  EXPECT_EQ(tool.SerialNumber(), "B2");
  EXPECT_EQ(tool.CurrentDevice(), second);

  ASSERT_TRUE(tool.SetCurrentSerial("A1"));
  EXPECT_EQ(tool.CurrentDeviceIndex(), 0);
  // An unknown serial also leaves the selection as it was.
  EXPECT_FALSE(tool.SetCurrentSerial("Z9"));
  EXPECT_EQ(tool.CurrentDeviceIndex(), 0);

  // The chosen device object is found again after the list has moved.
  controller.Unplug(device);
  EXPECT_TRUE(tool.ReselectDevice());
  EXPECT_EQ(tool.CurrentDeviceIndex(), 0);
  controller.Unplug(second);
  // Reselection succeeds at index 0 while one tool remains. Once none remains it fails, and the
  // identity getters read as empty: vendor 0 and serial "".
  EXPECT_FALSE(tool.ReselectDevice());
  EXPECT_FALSE(tool.DeviceSelected());
  EXPECT_EQ(tool.VendorID(), 0);
  EXPECT_EQ(tool.SerialNumber(), "");
}

}  // namespace
}  // namespace otpix::toollink
