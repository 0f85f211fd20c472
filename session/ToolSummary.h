#pragma once

#include <string>
#include <vector>

#include "toollink/KelvraDevList.h"
#include "toollink/KelvraHidTool.h"

namespace otpix::session {

// One listed configuration tool as a person would want to see it.
struct ToolSummary {
  std::size_t index = 0;
  std::string model;  // the model name, else the product string
  std::string serial;
  std::string firmware;  // e.g. "V02.00"; empty when not read
  std::string status;    // "ready", "not supported", "not available" or the tool's error text
};

// Every tool of the list; each one that can be is made current in turn to read its firmware.
[[nodiscard]] std::vector<ToolSummary> SummarizeTools(toollink::TKelvraDevList& list,
                                                      toollink::TKelvraHidTool& tool);

}  // namespace otpix::session
