#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/ReportDescriptor.h"
#include "platform/ReportFraming.h"

namespace otpix::platform {

// Report length used for a direction whose length the descriptor does not give: 64 data bytes
// and the report-ID byte, what the configuration tools use.
inline constexpr std::size_t kDefaultReportLength = 65;

// The framing for what a descriptor says (nothing: it could not be read or parsed).
[[nodiscard]] ReportFraming FramingFromDescriptor(const std::optional<ReportLengths>& lengths);

// The framing of a hidraw device ("/dev/hidraw3") from the report descriptor the kernel shows
// under sysfsRoot/hidraw3/device/report_descriptor.
[[nodiscard]] ReportFraming FramingForHidraw(
    const std::string& devNode, const std::filesystem::path& sysfsRoot = "/sys/class/hidraw");

}  // namespace otpix::platform
