#include "sim/ToolModels.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "base/Text.h"
#include "toollink/ToolIdentity.h"

namespace otpix::sim {
namespace {

using namespace otpix::toollink;

struct NamedModel {
  std::string_view name;
  std::uint16_t vendorId;
  std::uint16_t productId;
  std::string_view productString;
  bool isTool;
};

constexpr std::array kModels{
    NamedModel{"UT510", KelvraVendorID, UT510ProductID, "Kelvra UT510", true},
    NamedModel{"UT520", KelvraVendorID, UT520ProductID, "Kelvra UT520", true},
    NamedModel{"UD900", KelvraVendorID, UD900ProductID, "Kelvra UD900", true},
    NamedModel{"UT540", KelvraVendorID, UT540ProductID, "Kelvra UT540", true},
    NamedModel{"UT530A", KelvraVendorID, UT530AProductID, "Kelvra UT530A", true},
    NamedModel{"UT530", KelvraVendorID, UT530ProductID, "Kelvra UT530", true},
    NamedModel{"VXTOOL", VXToolVendorID, VXToolProductID, "VX Configuration Tool", true},
    NamedModel{"ALTTOOL", AltToolVendorID, AltToolProductID, "Configuration Tool", true},
    NamedModel{"MOUSE", 0x046D, 0xC077, "USB Optical Mouse", false},
};

}  // namespace

std::optional<DeviceModel> FindDeviceModel(std::string_view name) {
  const std::string upper = base::ToUpper(name);
  for (const NamedModel& model : kModels) {
    if (model.name == upper)
      return DeviceModel{upper, model.vendorId, model.productId, std::string(model.productString),
                         model.isTool};
  }
  std::uint16_t productId = 0;
  const char* digits = upper.data() + 3;
  const char* end = upper.data() + upper.size();
  if (upper.size() == 7 && upper.starts_with("PID") &&
      std::from_chars(digits, end, productId, 16).ptr == end)
    return DeviceModel{upper, KelvraVendorID, productId, "", true};
  return std::nullopt;
}

}  // namespace otpix::sim
