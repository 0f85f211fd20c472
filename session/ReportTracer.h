#pragma once

#include <cstdint>
#include <iosfwd>
#include <span>
#include <string>

#include "toollink/KelvraHidTool.h"

namespace otpix::session {

// One report as the trace shows it: "> " (written) or "< " (read), then its bytes from byte 0 in
// upper-case hexadecimal separated by blanks, without the zero bytes that end it after byte 3.
[[nodiscard]] std::string TraceLine(bool written, std::span<const std::uint8_t> report);

// Every report the tool command component exchanges goes to out, one line each.
void TraceReports(toollink::TKelvraHidTool& tool, std::ostream& out);

}  // namespace otpix::session
