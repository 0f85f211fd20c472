#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace otpix::platform::windows {

struct UsbIds {
  std::uint16_t vendorId = 0;
  std::uint16_t productId = 0;
  friend bool operator==(const UsbIds&, const UsbIds&) = default;
};

// The USB vendor and product ID a HID interface path carries ("\\?\hid#vid_2f6b&pid_0108#..."),
// in any letter case; none when the path names no USB device by both, each as four hexadecimal
// digits.
[[nodiscard]] std::optional<UsbIds> UsbIdsInPath(std::wstring_view path);

// Whether the path belongs to a configuration tool, by its IDs as the tool list accepts them.
[[nodiscard]] bool IsToolPath(std::wstring_view path);

}  // namespace otpix::platform::windows
