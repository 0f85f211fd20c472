/*
 * Maps each tool enumeration to its request byte through a per-type table indexed by the
 * enumerator's ordinal.
 */
#include "toollink/ToolEnums.h"

#include <array>
#include <cstddef>

namespace otpix::toollink {
namespace {

// Codes indexed by the enumerator's ordinal; anything beyond the table travels as 0.
template <typename Enum, std::size_t N>
std::uint8_t Lookup(const std::array<std::uint8_t, N>& codes, Enum value) {
  const auto ordinal = static_cast<std::size_t>(value);
  // An ordinal past the table, from casting an unknown value, yields 0 instead of reading out of
  // bounds.
  return ordinal < N ? codes[ordinal] : 0;
}

}  // namespace

std::uint8_t WireCode(TICType value) {
  // The codes are not the ordinal plus one: it418 (ordinal 1) sends 3 and it420 (ordinal 2) sends
  // 2.
  return Lookup<TICType, 5>({1, 3, 2, 4, 5}, value);
}
std::uint8_t WireCode(TCommsType value) {
  return Lookup<TCommsType, 9>({1, 2, 3, 4, 5, 6, 7, 8, 9}, value);
}
std::uint8_t WireCode(TCommsSpeed value) {
  return Lookup<TCommsSpeed, 3>({1, 2, 3}, value);
}
std::uint8_t WireCode(TVoltageFollow value) {
  return Lookup<TVoltageFollow, 2>({1, 2}, value);
}
std::uint8_t WireCode(TDUTVoltage value) {
  return Lookup<TDUTVoltage, 2>({1, 2}, value);
}
std::uint8_t WireCode(TI2CType value) {
  return Lookup<TI2CType, 4>({1, 2, 3, 4}, value);
}
std::uint8_t WireCode(TPullUpResistors value) {
  return Lookup<TPullUpResistors, 2>({1, 2}, value);
}
std::uint8_t WireCode(TReadyPin value) {
  return Lookup<TReadyPin, 3>({1, 2, 3}, value);
}
std::uint8_t WireCode(TI2CStopCommand value) {
  return Lookup<TI2CStopCommand, 2>({1, 2}, value);
}
std::uint8_t WireCode(TI2CPolling value) {
  return Lookup<TI2CPolling, 2>({1, 2}, value);
}
std::uint8_t WireCode(TI2CAddressSize value) {
  // Starts at 0 rather than 1, so an out-of-table value sends the same 0 as as8Bit.
  return Lookup<TI2CAddressSize, 2>({0, 1}, value);
}
std::uint8_t WireCode(TStopBitControl value) {
  return Lookup<TStopBitControl, 2>({0, 1}, value);
}
std::uint8_t WireCode(TLedColor value) {
  // Ordinals 3 and 4 repeat the codes of ordinals 2 and 1, which gives the UT530 swap; lcAmber,
  // ordinal 5, sends 3.
  return Lookup<TLedColor, 6>({0, 1, 2, 2, 1, 3}, value);
}
std::uint8_t WireCode(TLogicType value) {
  return Lookup<TLogicType, 2>({0, 1}, value);
}

}  // namespace otpix::toollink
