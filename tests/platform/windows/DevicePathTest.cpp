/*
 * Tests three things on Windows HID interface paths: reading the USB vendor and product IDs,
 * deciding whether a path belongs to an accepted tool, and the watch that compares successive
 * lists of present paths to report arrivals and removals.
 */
#include <gtest/gtest.h>

#include "platform/windows/ArrivalWatch.h"
#include "platform/windows/DevicePath.h"

namespace otpix::platform::windows {
namespace {

TEST(DevicePathTest, IdsAreReadFromUsbHidPathsOnly) {
  // The vid_ and pid_ markers and hex digits match in either case, each ID needs four valid hex
  // digits, and a path with readable IDs is a tool only if that pair is accepted.
  const struct {
    const wchar_t* path;
    std::optional<UsbIds> ids;
    bool tool;
  } cases[] = {
      {L"\\\\?\\hid#vid_2f6b&pid_0108#7&1a2b&0&0000#{4d1e55b2-f16f-11cf-88cb-001111000030}",
       UsbIds{0x2F6B, 0x0108}, true},
      {L"\\\\?\\HID#VID_2F6B&PID_0105&MI_00#8&2c&0&0000#{4d1e55b2}", UsbIds{0x2F6B, 0x0105}, true},
      {L"\\\\?\\hid#vid_2f6b&pid_0305#1#{4d1e55b2}", UsbIds{0x2F6B, 0x0305}, false},
      {L"\\\\?\\hid#vid_2f6b&pid_0401#1#{4d1e55b2}", UsbIds{0x2F6B, 0x0401}, true},
      {L"\\\\?\\hid#vid_046d&pid_c077#7&5e6f&0&0000#{4d1e55b2}", UsbIds{0x046D, 0xC077}, false},
      // Bluetooth devices name their IDs otherwise; no configuration tool is one.
      {L"\\\\?\\hid#{00001124-0000-1000-8000-00805f9b34fb}_vid&0002046d_pid&b01a#9&1#{4d1e55b2}",
       std::nullopt, false},
      {L"\\\\?\\hid#vid_2f6b#1#{4d1e55b2}", std::nullopt, false},
      {L"\\\\?\\hid#vid_2f6b&pid_01", std::nullopt, false},
      {L"\\\\?\\hid#vid_2fxb&pid_0108#1", std::nullopt, false},
      {L"", std::nullopt, false},
  };
  for (const auto& c : cases) {
    // Prints the wide path so a failing case shows which one it was.
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.path)));
    EXPECT_EQ(UsbIdsInPath(c.path), c.ids);
    EXPECT_EQ(IsToolPath(c.path), c.tool);
  }
}

TEST(ArrivalWatchTest, TellsWhatCameAndWhatWentBetweenTwoLooks) {
  ArrivalWatch watch;
  using Paths = std::vector<std::wstring>;
  // A change is reported when the set of paths differs from the last look; arrived is true when
  // any path is new, and left lists paths that went away.
  const struct {
    Paths present;
    bool changed;
    bool arrived;
    Paths left;
  } looks[] = {
      {{}, false, false, {}},
      {{L"a"}, true, true, {}},
      {{L"a"}, false, false, {}},
      {{L"b", L"a"}, true, true, {}},
      {{L"a", L"b", L"a"}, false, false, {}},
      {{L"b"}, true, false, {L"a"}},
      {{L"c"}, true, true, {L"b"}},
      {{}, true, false, {L"c"}},
  };
  // The fifth look shows that order and duplicates alone do not count as a change.
  for (std::size_t i = 0; i < std::size(looks); ++i) {
    SCOPED_TRACE(i);
    const auto change = watch.Update(looks[i].present);
    ASSERT_EQ(change.has_value(), looks[i].changed);
    // Without a change there is nothing further to compare.
    if (!change) continue;
    EXPECT_EQ(change->arrived, looks[i].arrived);
    EXPECT_EQ(change->left, looks[i].left);
  }
}

TEST(ArrivalWatchTest, ForgottenPathArrivesAgain) {
  ArrivalWatch watch;
  // Only the state this first look leaves is needed, not its result.
  static_cast<void>(watch.Update({L"a", L"b"}));
  // Forgetting drops a from the remembered set, so the next look counts a as new, while b, still
  // known, is not reported as gone.
  watch.Forget(L"a");
  const auto change = watch.Update({L"a", L"b"});
  ASSERT_TRUE(change.has_value());
  EXPECT_TRUE(change->arrived);
  EXPECT_TRUE(change->left.empty());
}

}  // namespace
}  // namespace otpix::platform::windows
