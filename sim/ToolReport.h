#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace otpix::sim {

// One HID report of a simulated tool, report-ID byte included, in both directions.
inline constexpr std::size_t ReportLength = 65;
using Report = std::array<std::uint8_t, ReportLength>;

// Report kinds in the low nibble of an input report's byte 1.
inline constexpr std::uint8_t ReplyKind = 0x0;
inline constexpr std::uint8_t AnyIdReplyKind = 0xD;
inline constexpr std::uint8_t ErrorKind = 0xE;
inline constexpr std::uint8_t StreamingKind = 0xF;

// Where the reply data of a command starts, and how much of it fits.
inline constexpr std::size_t DataOffset = 4;
inline constexpr std::size_t MaxDataBytes = ReportLength - DataOffset;

// A request as the tool firmware sees it.
struct ToolRequest {
  std::uint8_t messageId;
  std::uint8_t code;
  std::uint8_t length;                       // the length byte (byte 3)
  std::span<const std::uint8_t> parameters;  // bytes 4 to the end of the report
};

}  // namespace otpix::sim
