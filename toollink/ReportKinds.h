#pragma once

#include <cstdint>

// Byte 1 of every input report: the tool's ID in the high nibble, the report kind in the low.
namespace otpix::toollink {

inline constexpr std::uint8_t EventReportKind = 0x0B;      // unsolicited event
inline constexpr std::uint8_t AnyMessageIdKind = 0x0D;     // a reply whatever its message ID
inline constexpr std::uint8_t ErrorReportKind = 0x0E;      // an error reply: code in bytes 4, 5
inline constexpr std::uint8_t StreamingReportKind = 0x0F;  // streaming data, never a reply

[[nodiscard]] constexpr std::uint8_t ReportKind(std::uint8_t byte1) {
  return byte1 & 0x0F;
}
[[nodiscard]] constexpr std::uint8_t ReportToolId(std::uint8_t byte1) {
  return byte1 >> 4;
}

}  // namespace otpix::toollink
