#include "cli/ToolList.h"

#include "toollink/ToolErrorText.h"
#include "toollink/ToolIdentity.h"
#include "workflows/ToolModel.h"

namespace otpix::cli {
namespace {

std::string Model(const toollink::TCTEntry& entry) {
  const std::string_view name = toollink::ToolModelName(entry.VendorID, entry.ProductID);
  return name.empty() ? entry.Name : std::string(name);
}

}  // namespace

CommandResult ListTools(ToolSession& session) {
  CommandResult result;
  result.exitStatus = kExitDone;
  result.listingName = "tools";
  toollink::TKelvraHidTool& tool = session.Tool();
  const auto& entries = session.List().CTData().Entries;
  for (std::size_t k = 0; k < entries.size(); ++k) {
    const toollink::TCTEntry& entry = entries[k];
    std::string firmware;
    std::string status;
    if (entry.ProductID == toollink::UT510ProductID && entry.VendorID == toollink::KelvraVendorID) {
      status = "not supported";
    } else if (!tool.SetCurrentDevice(static_cast<int>(k))) {
      status = "not available";
    } else {
      std::uint32_t version = 0;
      const std::uint16_t code = tool.GetCTFWVersion(version);
      firmware = code == 0 ? workflows::FirmwareVersionText(version) : "";
      status = code == 0 ? "ready" : toollink::GetToolErrorText(code);
    }
    result.listing.push_back({{"index", std::to_string(k)},
                              {"model", Model(entry)},
                              {"serial", entry.SerialNumber},
                              {"firmware", firmware},
                              {"status", status}});
  }
  return result;
}

}  // namespace otpix::cli
