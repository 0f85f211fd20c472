/*
 * Turns a name from a setup string into a DeviceModel. The name is upper-cased first, and three
 * sources are tried in order. First comes the family table of tool models, under KelvraVendorID
 * with each row's product ID and string. Next is a short list of other devices, one of which is
 * not a tool. Last is "PID" followed by four hexadecimal digits. A name that matches none gives
 * nullopt.
 */
#include "sim/ToolModels.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "base/Text.h"
#include "families/ToolModel.h"
#include "toollink/ToolIdentity.h"

namespace otpix::sim {
namespace {

using namespace otpix::toollink;

// isTool false marks a HID device that never answers the tool protocol.
struct NamedModel {
  std::string_view name;
  std::uint16_t vendorId;
  std::uint16_t productId;
  std::string_view productString;
  bool isTool;
};

// Devices besides the Kelvra tool models.
constexpr std::array kOtherModels{
    NamedModel{"VXTOOL", VXToolVendorID, VXToolProductID, "VX Configuration Tool", true},
    NamedModel{"ALTTOOL", AltToolVendorID, AltToolProductID, "Configuration Tool", true},
    NamedModel{"MOUSE", 0x046D, 0xC077, "USB Optical Mouse", false},
};

}  // namespace

std::optional<DeviceModel> FindDeviceModel(std::string_view name) {
  const std::string upper = base::ToUpper(name);
  for (const families::ToolModelRow& model : families::ToolModelRows()) {
    if (model.name == upper)
      return DeviceModel{upper, KelvraVendorID, model.productId, std::string(model.productString),
                         true};
  }
  for (const NamedModel& model : kOtherModels) {
    if (model.name == upper)
      return DeviceModel{upper, model.vendorId, model.productId, std::string(model.productString),
                         model.isTool};
  }
  // The last form is "PID" and four hexadecimal digits, seven characters in all. "PID12AB" gives
  // product ID 0x12AB, and "PID12G4" matches nothing because from_chars stops before the end.
  std::uint16_t productId = 0;
  const char* digits = upper.data() + 3;
  const char* end = upper.data() + upper.size();
  if (upper.size() == 7 && upper.starts_with("PID") &&
      std::from_chars(digits, end, productId, 16).ptr == end)
    return DeviceModel{upper, KelvraVendorID, productId, "", true};
  return std::nullopt;
}

}  // namespace otpix::sim
