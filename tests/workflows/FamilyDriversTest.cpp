#include <gtest/gtest.h>

#include <stdexcept>

#include "workflows/FamilyDrivers.h"

namespace otpix::workflows {
namespace {

// The drivers' columns hold a row for every family that has a chip, and the burn values of the
// 48-bit cores go only to families of the 48-bit group.
TEST(FamilyDrivers, EveryFamilyWithAChipHasItsOwnRow) {
  for (std::size_t index = 1; index < families::kFamilyCount; ++index) {
    const auto family = static_cast<Family>(index);
    const FamilyRow& facts = families::FamilyRowOf(family);
    SCOPED_TRACE(std::string(facts.flagName));
    const FamilyDriverRow& row = DriverRowOf(family);
    EXPECT_EQ(row.family, family);
    EXPECT_EQ(row.burn.BurnVoltage == 13, facts.group48);
  }
  EXPECT_THROW(static_cast<void>(DriverRowOf(Family::None)), std::logic_error);
}

}  // namespace
}  // namespace otpix::workflows
