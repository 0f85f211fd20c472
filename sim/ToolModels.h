#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace otpix::sim {

// A kind of HID device the simulator can plug in.
struct DeviceModel {
  std::string name;  // as written in a setup string
  std::uint16_t vendorId = 0;
  std::uint16_t productId = 0;
  std::string productString;
  bool isTool = true;  // false: some other HID device, which never answers
};

// The device model of a setup-string name (case-insensitive): UT510, UT520, UD900, UT540,
// UT530A, UT530, VXTOOL, ALTTOOL, MOUSE, or PID followed by four hexadecimal digits (a tool
// under the maker's vendor ID with that product ID and no product string).
[[nodiscard]] std::optional<DeviceModel> FindDeviceModel(std::string_view name);

}  // namespace otpix::sim
