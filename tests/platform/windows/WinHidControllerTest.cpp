/*
 * Runs WinHidController over a FakeHidSystem in which the test plugs and unplugs devices by path,
 * then calls Enumerate, Poll, CheckOut and CheckIn. Change notices go through a QueueDispatcher,
 * so they reach the handler only when Notices runs the pending work. The tests check that another
 * vendor's device is neither listed nor queried, and that a listed tool keeps its object while it
 * stays plugged. They also check that a path reused after an unplug yields a new object, and that
 * a device whose facts cannot be read yet is announced again on a later poll without being listed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include "base/QueueDispatcher.h"
#include "platform/windows/WinHidController.h"
#include "tests/platform/windows/FakeHidSystem.h"

namespace otpix::platform::windows {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// These paths are all that the controller sees before it queries a device.
const std::wstring kUt530 = L"\\\\?\\hid#vid_2f6b&pid_0108#7&1a2b&0&0000#{4d1e55b2}";
// Although written in upper case, kUt540 is still queried and listed in the first test.
const std::wstring kUt540 = L"\\\\?\\HID#VID_2F6B&PID_0105#7&3c4d&0&0000#{4d1e55b2}";
const std::wstring kMouse = L"\\\\?\\hid#vid_046d&pid_c077#7&5e6f&0&0000#{4d1e55b2}";

// Facts with vendor 0x2F6B and 65-byte input and output reports, where only the product ID and the
// serial change.
HidFacts Facts(std::uint16_t productId, std::string serial) {
  return {0x2F6B, productId, "Tool", std::move(serial), 65, 65};
}

class WinHidControllerTest : public testing::Test {
 protected:
  // The notices that reached the handler since the last call.
  std::vector<bool> Notices() {
    // Notices the controller posts wait in the dispatcher queue until they run here. The exchange
    // hands them over and empties the list, so the next call sees only new ones.
    dispatcher_.RunPending();
    return std::exchange(notices_, {});
  }

  std::unique_ptr<WinHidController> Started() {
    auto controller = std::make_unique<WinHidController>(system_, dispatcher_, clock_);
    // Each notice carries the arrived flag as a bool.
    controller->SetDeviceChangeHandler([this](bool arrived) { notices_.push_back(arrived); });
    return controller;
  }

  base::ManualClock clock_;
  FakeHidSystem system_{clock_};
  base::QueueDispatcher dispatcher_;
  std::vector<bool> notices_;
};

TEST_F(WinHidControllerTest, ListsTheToolsOnlyAndNeverAsksAnyOtherDevice) {
  // The mouse's facts are set but never asked for, as the queried list at the end shows.
  system_.Plug(kMouse, HidFacts{0x046D, 0xC077, "Mouse", "", 5, 0});
  system_.Plug(kUt530, Facts(0x0108, "A1"));
  system_.Plug(kUt540, Facts(0x0105, "B2"));
  const auto controller = Started();
  const auto listed = controller->Enumerate();
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[0]->Info().serialNumber, "A1");
  EXPECT_EQ(listed[1]->Info().serialNumber, "B2");
  EXPECT_EQ(controller->Enumerate(), listed) << "a plugged tool keeps its object";
  EXPECT_THAT(system_.Queried(), ElementsAre(kUt530, kUt540)) << "asked once, when first seen";
}

TEST_F(WinHidControllerTest, FirstNoticeTellsOfTheToolsPluggedInBeforeTheStart) {
  {
    const auto none = Started();
    // A start with no tool present still sends one notice, carrying false.
    EXPECT_THAT(Notices(), ElementsAre(false));
  }
  system_.Plug(kUt530, Facts(0x0108, "A1"));
  const auto controller = Started();
  EXPECT_THAT(Notices(), ElementsAre(true));
  controller->Poll();  // nothing came or went since
  EXPECT_THAT(Notices(), IsEmpty());
}

TEST_F(WinHidControllerTest, PollingNoticesToolsComingAndGoingButNoOtherDevice) {
  const auto controller = Started();
  // Drops the start notice so that each step sees only what its own poll caused.
  static_cast<void>(Notices());
  const struct {
    const char* step;
    std::function<void()> change;
    std::vector<bool> notices;
    std::size_t listed;
  } steps[] = {
      {"mouse plugged",
       [&] {
         system_.Plug(kMouse, HidFacts{0x046D, 0xC077, "", "", 5, 0});
       },
       {},
       0},
      {"tool plugged", [&] { system_.Plug(kUt530, Facts(0x0108, "A1")); }, {true}, 1},
      {"nothing", [] {}, {}, 1},
      {"second tool plugged", [&] { system_.Plug(kUt540, Facts(0x0105, "B2")); }, {true}, 2},
      {"first tool pulled out", [&] { system_.Unplug(kUt530); }, {false}, 1},
      {"one out, one in",
       [&] {
         // Within a single poll one tool leaves and another arrives, and the steps expect only a
         // true notice.
         system_.Unplug(kUt540);
         system_.Plug(kUt530, Facts(0x0108, "A1"));
       },
       {true},
       1},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.step);
    step.change();
    // Each step polls once and then checks both the notices and the size of the list.
    controller->Poll();
    EXPECT_EQ(Notices(), step.notices);
    EXPECT_EQ(controller->Enumerate().size(), step.listed);
  }
}

TEST_F(WinHidControllerTest, ToolThatLeftAndCameBackAtThePathIsAFreshDevice) {
  system_.Plug(kUt530, Facts(0x0108, "A1"));
  const auto controller = Started();
  const auto before = controller->Enumerate();
  system_.Unplug(kUt530);
  controller->Poll();
  system_.Plug(kUt530, Facts(0x0108, "C3"));  // another tool, before anyone enumerated
  controller->Poll();
  const auto after = controller->Enumerate();
  ASSERT_EQ(after.size(), 1u);
  // A new object, because a poll saw the path empty before the tool came back.
  EXPECT_NE(after[0], before[0]);
  EXPECT_EQ(after[0]->Info().serialNumber, "C3");
}

TEST_F(WinHidControllerTest, ToolThatCannotBeAskedYetIsAnnouncedAgainUntilItCanBe) {
  system_.Plug(kUt530, std::nullopt);  // arriving, its driver not ready
  const auto controller = Started();
  // A device whose facts cannot be read yet counts as no tool in the start notice.
  EXPECT_THAT(Notices(), ElementsAre(false));
  EXPECT_THAT(controller->Enumerate(), IsEmpty());
  controller->Poll();
  // The next poll announces it, although it still cannot be listed.
  EXPECT_THAT(Notices(), ElementsAre(true));
  EXPECT_THAT(controller->Enumerate(), IsEmpty());
  system_.Unplug(kUt530);
  // Plugged again with facts, it is announced once more and now listed.
  system_.Plug(kUt530, Facts(0x0108, "A1"));
  controller->Poll();
  EXPECT_THAT(Notices(), ElementsAre(true));
  EXPECT_EQ(controller->Enumerate().size(), 1u);
}

TEST_F(WinHidControllerTest, CheckOutOpensTheToolAndCheckInClosesIt) {
  system_.Plug(kUt530, Facts(0x0108, "A1"));
  const auto controller = Started();
  const auto tool = controller->Enumerate().at(0);
  std::vector<std::uint8_t> report(65);
  // Before CheckOut the tool is not open, so a read reports Gone.
  EXPECT_EQ(tool->ReadReport(report, std::chrono::milliseconds(10)), toollink::HidReadResult::Gone);
  ASSERT_TRUE(controller->CheckOut(tool));
  EXPECT_TRUE(tool->FlushInput());
  controller->CheckIn(tool);
  // CheckIn has closed it, so the flush fails.
  EXPECT_FALSE(tool->FlushInput());

  system_.Unplug(kUt530);  // gone between listing and checkout
  // CheckOut fails once the path is unplugged, even though the caller still holds the object.
  EXPECT_FALSE(controller->CheckOut(tool));
}

}  // namespace
}  // namespace otpix::platform::windows
