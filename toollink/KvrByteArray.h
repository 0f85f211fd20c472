#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace otpix::toollink {

// The request, reply and bulk-data buffer of the tool link. Only the first ReportDataBytes bytes
// of a request or reply ever carry report data.
using TKvrByteArray = std::array<std::uint8_t, 32768>;
using PKvrByteArray = TKvrByteArray*;

inline constexpr std::size_t ReportDataBytes = 80;
// Bulk data travels in pieces of at most this many bytes per report.
inline constexpr unsigned ChunkBytes = 32;

// Zeroes the part of a buffer that carries report data.
inline void ClearReportData(TKvrByteArray& buffer) {
  std::fill_n(buffer.begin(), ReportDataBytes, std::uint8_t{0});
}

}  // namespace otpix::toollink
