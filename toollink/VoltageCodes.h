#pragma once

#include <cstdint>
#include <optional>

// Conversions between volts and the codes the tool's adjustable supply takes.
namespace otpix::toollink {

// The 12-bit code round(volts / 6.6 * 4096), ties to even; none for voltages outside
// 0 V .. 6.6 V (code 4095), which the 12 bits cannot carry.
[[nodiscard]] std::optional<std::uint16_t> AdjustableVoltageCode(double volts);

// The tool's supply step round(volts * 128 / 3), ties to even; none outside 0..255.
[[nodiscard]] std::optional<std::uint8_t> SupplyStep(double volts);

// The voltage a supply step gives, rounded to hundredths (ties to even): step 141 gives 3.30.
[[nodiscard]] double StepVoltage(std::uint8_t step);

}  // namespace otpix::toollink
