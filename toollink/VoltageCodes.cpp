/*
 * Volts-to-code conversions that round with std::nearbyint and reject results outside the code's
 * range.
 */
#include "toollink/VoltageCodes.h"

#include <cmath>

namespace otpix::toollink {
namespace {

// Rounds to nearest with ties to even (the default floating-point rounding mode).
double RoundHalfEven(double value) {
  return std::nearbyint(value);
}

}  // namespace

std::optional<std::uint16_t> AdjustableVoltageCode(double volts) {
  const double code = RoundHalfEven(volts / 6.6 * 4096.0);
  // The negated test also refuses NaN; 6.6 V gives 4096 and is refused, while 3.3 V gives 2048.
  if (!(code >= 0.0 && code <= 4095.0)) return std::nullopt;
  return static_cast<std::uint16_t>(code);
}

std::optional<std::uint8_t> SupplyStep(double volts) {
  const double step = RoundHalfEven(volts * 128.0 / 3.0);
  if (!(step >= 0.0 && step <= 255.0)) return std::nullopt;
  return static_cast<std::uint8_t>(step);
}

double StepVoltage(std::uint8_t step) {
  const double volts = step * 3.0 / 128.0;
  const double whole = std::trunc(volts);
  // Example: step 141 is 3.3046875 V; 30.46875 hundredths round to 30, giving 3.30.
  return whole + RoundHalfEven((volts - whole) * 100.0) / 100.0;
}

}  // namespace otpix::toollink
