#pragma once

#include <cstdint>

namespace otpix::toollink {

// What a tool or driver operation ends with: its 16-bit result code, 0 for success. The tool's
// own codes are command code x 256 + reason number; the tool link, the drivers and the workflows
// raise the named codes below. The type is [[nodiscard]], so no result is dropped unless the
// code says so with a cast.
class [[nodiscard]] ToolResult {
 public:
  constexpr ToolResult() = default;  // success
  constexpr explicit ToolResult(std::uint16_t code) : code_(code) {}

  [[nodiscard]] constexpr bool Ok() const { return code_ == 0; }
  [[nodiscard]] constexpr std::uint16_t Code() const { return code_; }

  friend constexpr bool operator==(ToolResult, ToolResult) = default;
  // A result read against a code of a table or a reply.
  friend constexpr bool operator==(ToolResult result, std::uint16_t code) {
    return result.code_ == code;
  }

 private:
  std::uint16_t code_ = 0;
};

// Every code the system names; they share the numbering and texts of the tool error table, except
// the workflows' own codes, which lie outside the tool's ranges.
inline constexpr ToolResult ResultOK{};
inline constexpr ToolResult QueueNotFlushedCode{0x0001};
inline constexpr ToolResult HardwareNotFoundCode{0x0002};
inline constexpr ToolResult TimeoutCode{0x0003};
// A chip's handshake byte was not 0xA5.
inline constexpr ToolResult NoDebugModeCode{0x0004};
// A burn echo was wrong.
inline constexpr ToolResult FusebankWriteErrorCode{0x0006};
// Normal and margin read of the fuses differ.
inline constexpr ToolResult ReadVerifyMismatchCode{0x0007};
inline constexpr ToolResult DeviceAlreadyStreamingCode{0x0008};
// "Comms error"; also the result of an error reply that names no code.
inline constexpr ToolResult CommsErrorCode{0x000F};
// Also what an operation returns for an argument out of its range, before anything is sent.
inline constexpr ToolResult InvalidParameterCode{0x00FE};
inline constexpr ToolResult InvalidCommandCode{0x00FF};
// The test-mode entry found the chip still powered.
inline constexpr ToolResult PowerShouldBeOffCode{0x0403};
// No chip family has been selected, so no chip can be put into test mode.
inline constexpr ToolResult NoChipFamilyCode{0xF001};
// The chip group is configured through a UT540, UT530 or UT530A only.
inline constexpr ToolResult LargeToolRequiredCode{0xF002};

}  // namespace otpix::toollink
