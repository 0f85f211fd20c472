#pragma once

#include <cstdint>

// USB identities of the configuration tools this deployment accepts. The tool models the program
// tells apart by product ID under the Kelvra vendor ID are rows of the families' tool-model table.
namespace otpix::toollink {

inline constexpr std::uint16_t KelvraVendorID = 0x2F6B;
// A tool of the second-source vendor.
inline constexpr std::uint16_t VXToolVendorID = 0x2F6C;
inline constexpr std::uint16_t VXToolProductID = 0x0A01;
// One further accepted tool.
inline constexpr std::uint16_t AltToolVendorID = 0x2F6D;
inline constexpr std::uint16_t AltToolProductID = 0x0B01;

// True when a device with these IDs is a configuration tool the program lists and talks to.
[[nodiscard]] constexpr bool IsAcceptedTool(std::uint16_t vendorId, std::uint16_t productId) {
  if (vendorId == KelvraVendorID) {
    const std::uint16_t family = productId >> 8;
    if (family == 0x01 || family == 0x04) return true;
    switch (productId) {
      case 0x0201:
      case 0x0301:
      case 0x0302:
      case 0x0303:
      case 0x0304:
      case 0x0306:
      case 0x0307:
      case 0x0308:
        return true;
      default:
        return false;
    }
  }
  return (vendorId == VXToolVendorID && productId == VXToolProductID) ||
         (vendorId == AltToolVendorID && productId == AltToolProductID);
}

}  // namespace otpix::toollink
