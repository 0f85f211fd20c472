/*
 * Builds one display row for each entry of the device list's table. The model name comes from the
 * model table for Kelvra vendor IDs and from the entry's own name otherwise. Tools that can be
 * read are made current on the shared HID tool one after another to read their firmware, and the
 * previous current device is not restored afterwards.
 */
#include "session/ToolSummary.h"

#include "families/ToolModel.h"
#include "toollink/ToolErrorText.h"
#include "toollink/ToolIdentity.h"
#include "workflows/ToolModel.h"

namespace otpix::session {
namespace {

// Only entries with the Kelvra vendor ID are looked up; any other vendor, or a product ID missing
// from the table, gives null.
const families::ToolModelRow* KelvraModel(const toollink::TCTEntry& entry) {
  return entry.VendorID == toollink::KelvraVendorID ? families::FindToolModel(entry.ProductID)
                                                    : nullptr;
}

std::string Model(const toollink::TCTEntry& entry) {
  const families::ToolModelRow* model = KelvraModel(entry);
  return model == nullptr ? entry.Name : std::string(model->name);
}

}  // namespace

std::vector<ToolSummary> SummarizeTools(toollink::TKelvraDevList& list,
                                        toollink::TKelvraHidTool& tool) {
  std::vector<ToolSummary> tools;
  const auto& entries = list.CTData().Entries;
  for (std::size_t k = 0; k < entries.size(); ++k) {
    const toollink::TCTEntry& entry = entries[k];
    ToolSummary summary{k, Model(entry), entry.SerialNumber, {}, {}};
    // An unsupported model gets its status without being made current, so its firmware stays
    // empty.
    if (const families::ToolModelRow* model = KelvraModel(entry); model && !model->supported) {
      summary.status = "not supported";
    } else if (!tool.SetCurrentDevice(static_cast<int>(k))) {
      summary.status = "not available";
    } else {
      std::uint32_t version = 0;
      // On a failed read the firmware stays empty and the status holds the tool's error text for
      // the result code.
      const toollink::ToolResult result = tool.GetCTFWVersion(version);
      summary.firmware = result.Ok() ? workflows::FirmwareVersionText(version) : "";
      summary.status = result.Ok() ? "ready" : toollink::GetToolErrorText(result.Code());
    }
    tools.push_back(std::move(summary));
  }
  return tools;
}

}  // namespace otpix::session
