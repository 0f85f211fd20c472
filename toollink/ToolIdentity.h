#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// USB identities of the configuration tools this deployment accepts, and the product IDs of the
// tool models the program names.
namespace otpix::toollink {

inline constexpr std::uint16_t KelvraVendorID = 0x2F6B;
// A tool of the second-source vendor.
inline constexpr std::uint16_t VXToolVendorID = 0x2F6C;
inline constexpr std::uint16_t VXToolProductID = 0x0A01;
// One further accepted tool.
inline constexpr std::uint16_t AltToolVendorID = 0x2F6D;
inline constexpr std::uint16_t AltToolProductID = 0x0B01;

// Models, told apart by product ID under KelvraVendorID.
inline constexpr std::uint16_t UT510ProductID = 0x0101;
inline constexpr std::uint16_t UT520ProductID = 0x0102;
inline constexpr std::uint16_t UD900ProductID = 0x0103;
inline constexpr std::uint16_t UT540ProductID = 0x0105;
inline constexpr std::uint16_t UT530AProductID = 0x0107;
inline constexpr std::uint16_t UT530ProductID = 0x0108;

// The named models and their product IDs.
struct ToolModelId {
  std::string_view name;
  std::uint16_t productId;
};
inline constexpr std::array kToolModels{
    ToolModelId{"UT510", UT510ProductID},   ToolModelId{"UT520", UT520ProductID},
    ToolModelId{"UD900", UD900ProductID},   ToolModelId{"UT540", UT540ProductID},
    ToolModelId{"UT530A", UT530AProductID}, ToolModelId{"UT530", UT530ProductID},
};

// The model name of a tool with these IDs; empty for a tool the program does not name.
[[nodiscard]] constexpr std::string_view ToolModelName(std::uint16_t vendorId,
                                                       std::uint16_t productId) {
  if (vendorId != KelvraVendorID) return {};
  for (const ToolModelId& model : kToolModels) {
    if (model.productId == productId) return model.name;
  }
  return {};
}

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
