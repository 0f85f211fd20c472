#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace otpix::platform {

// What the program needs from a HID report descriptor: the longest input and output report,
// each counted with the report-ID byte that leads every report buffer (a real ID when the
// device numbers its reports, 0 otherwise). A direction without reports has length 0.
struct ReportLengths {
  std::size_t input = 0;
  std::size_t output = 0;
  bool numberedReports = false;
};

// Reads the descriptor's items. Nothing when the descriptor is cut short or declares a report
// longer than any HID device can carry.
[[nodiscard]] std::optional<ReportLengths> ParseReportDescriptor(
    std::span<const std::uint8_t> descriptor);

}  // namespace otpix::platform
