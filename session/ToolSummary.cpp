#include "session/ToolSummary.h"

#include "toollink/ToolErrorText.h"
#include "toollink/ToolIdentity.h"
#include "workflows/ToolModel.h"

namespace otpix::session {
namespace {

std::string Model(const toollink::TCTEntry& entry) {
  const std::string_view name = toollink::ToolModelName(entry.VendorID, entry.ProductID);
  return name.empty() ? entry.Name : std::string(name);
}

}  // namespace

std::vector<ToolSummary> SummarizeTools(toollink::TKelvraDevList& list,
                                        toollink::TKelvraHidTool& tool) {
  std::vector<ToolSummary> tools;
  const auto& entries = list.CTData().Entries;
  for (std::size_t k = 0; k < entries.size(); ++k) {
    const toollink::TCTEntry& entry = entries[k];
    ToolSummary summary{k, Model(entry), entry.SerialNumber, {}, {}};
    if (entry.ProductID == toollink::UT510ProductID && entry.VendorID == toollink::KelvraVendorID) {
      summary.status = "not supported";
    } else if (!tool.SetCurrentDevice(static_cast<int>(k))) {
      summary.status = "not available";
    } else {
      std::uint32_t version = 0;
      const toollink::ToolResult result = tool.GetCTFWVersion(version);
      summary.firmware = result.Ok() ? workflows::FirmwareVersionText(version) : "";
      summary.status = result.Ok() ? "ready" : toollink::GetToolErrorText(result.Code());
    }
    tools.push_back(std::move(summary));
  }
  return tools;
}

}  // namespace otpix::session
