/*
 * Formats each report a tool exchanges into one text line and writes it to a stream through the
 * tool's report tracer.
 */
#include "session/ReportTracer.h"

#include <cstdio>
#include <ostream>

namespace otpix::session {

std::string TraceLine(bool written, std::span<const std::uint8_t> report) {
  std::size_t length = report.size();
  while (length > 4 && report[length - 1] == 0) --length;
  std::string line = written ? ">" : "<";
  for (std::size_t k = 0; k < length; ++k) {
    // Four chars hold a blank, two hex digits and the terminating zero.
    char hex[4];
    std::snprintf(hex, sizeof hex, " %02X", static_cast<unsigned>(report[k]));
    line += hex;
  }
  return line;
}

void TraceReports(toollink::TKelvraHidTool& tool, std::ostream& out) {
  tool.SetReportTracer(
      [&out](toollink::ReportDirection direction, std::span<const std::uint8_t> report) {
        out << TraceLine(direction == toollink::ReportDirection::Written, report) << '\n';
      });
}

}  // namespace otpix::session
