#pragma once

#include <cstdint>

// Tool and driver enumerations and the codes they travel as in a request. An enumerator outside
// its type (a cast of an unknown value) travels as 0.
namespace otpix::toollink {

enum class TICType { it412, it418, it420, it445, it500 };
enum class TCommsType {
  ct412,
  ct420,
  ctSPI,
  ctI2C,
  ct446,
  ctUART_1WIRE,
  ct448,
  ct1WIRE_Bus,
  ctI2CPolling
};
enum class TCommsSpeed { csFast, csMedium, csSlow };
enum class TVoltageFollow { vfVDD, vfVDDHI };
enum class TDUTVoltage { dv3_3V, dv5V };
enum class TI2CType { noRDY, RDY_ActiveHigh, RDY_ActiveLow, SDA_Sync };
enum class TPullUpResistors { prNotConnected, prConnected };
enum class TReadyPin { rpPin6, rpPin8, rpPin10 };
enum class TI2CStopCommand { scNoStop, scUseStop };
enum class TI2CPolling { ipNoPolling, ipPollingByAddress };
enum class TI2CAddressSize { as8Bit, as16Bit };
enum class TStopBitControl { sbOff, sbRestore };
// The UT530 swaps red and green: lc530Red sends the code of lcGreen and lc530Green that of lcRed.
enum class TLedColor { lcOff, lcRed, lcGreen, lc530Red, lc530Green, lcAmber };
enum class TLogicType { ltNegative, ltPositive };

[[nodiscard]] std::uint8_t WireCode(TICType value);
[[nodiscard]] std::uint8_t WireCode(TCommsType value);
[[nodiscard]] std::uint8_t WireCode(TCommsSpeed value);
[[nodiscard]] std::uint8_t WireCode(TVoltageFollow value);
[[nodiscard]] std::uint8_t WireCode(TDUTVoltage value);
[[nodiscard]] std::uint8_t WireCode(TI2CType value);
[[nodiscard]] std::uint8_t WireCode(TPullUpResistors value);
[[nodiscard]] std::uint8_t WireCode(TReadyPin value);
[[nodiscard]] std::uint8_t WireCode(TI2CStopCommand value);
[[nodiscard]] std::uint8_t WireCode(TI2CPolling value);
[[nodiscard]] std::uint8_t WireCode(TI2CAddressSize value);
[[nodiscard]] std::uint8_t WireCode(TStopBitControl value);
[[nodiscard]] std::uint8_t WireCode(TLedColor value);
[[nodiscard]] std::uint8_t WireCode(TLogicType value);

}  // namespace otpix::toollink
