#pragma once

#include <cstdint>

// Result codes the tool link itself produces; the tool's own codes are command code x 256 +
// reason number.
namespace otpix::toollink {

inline constexpr std::uint16_t ResultOK = 0;
inline constexpr std::uint16_t QueueNotFlushedCode = 1;
inline constexpr std::uint16_t HardwareNotFoundCode = 2;
inline constexpr std::uint16_t TimeoutCode = 3;
inline constexpr std::uint16_t DeviceAlreadyStreamingCode = 8;
// "Comms error"; also the result of an error reply that names no code.
inline constexpr std::uint16_t CommsErrorCode = 0x000F;
// Also what an operation returns for an argument out of its range, before anything is sent.
inline constexpr std::uint16_t InvalidParameterCode = 0x00FE;

}  // namespace otpix::toollink
