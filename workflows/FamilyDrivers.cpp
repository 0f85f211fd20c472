/*
 * A constant table gives each chip family the two device instances its drivers use and its burn
 * values. DriverRowOf looks a family up by its enumeration value as a direct index, and a
 * compile-time check keeps the rows in the enumeration's order. Only KSC532 and KSC510 name two
 * different instances; every other row names the same instance twice.
 */
#include "workflows/FamilyDrivers.h"

#include <array>
#include <stdexcept>

namespace otpix::workflows {
namespace {

using enum DeviceInstance;

// Shared burn value sets, each named once because several families use the same set.
constexpr BurnValues k418Burn{2, 2, 1, 40};
constexpr BurnValues k420Burn{2, 1, 1, 40};
constexpr BurnValues k412Burn{2, 1, 2, 50};
constexpr BurnValues k500Burn{13, 3, 2, 55};
constexpr BurnValues k504Burn{13, 3, 2, 48};

// One row per family after Family::None, in the order of the enumeration.
constexpr std::array<FamilyDriverRow, families::kFamilyCount - 1> kRows{{
    {Family::KSC412, KSC412Device1, KSC412Device1, k412Burn},
    {Family::KSC640, KSC412Device1, KSC412Device1, k412Burn},
    {Family::KSC520, KSC520Device1, KSC520Device1, k418Burn},
    {Family::KSC540, KSC540Device1, KSC540Device1, k418Burn},
    {Family::KSC420R, KSC420Device1, KSC420Device1, k420Burn},
    {Family::KSC420S, KSC420Device1, KSC420Device1, k420Burn},
    {Family::KSC420D, KSC420Device1, KSC420Device1, k420Burn},
    {Family::KSC420AA, KSC420Device1, KSC420Device1, k420Burn},
    {Family::KSC420C, KSC420Device1, KSC420Device1, k420Burn},
    {Family::KSC424, KSC420Device1, KSC420Device1, k420Burn},
    {Family::KSC910, KSC420Device1, KSC420Device1, k420Burn},
    {Family::KSC410, KSC420Device1, KSC420Device1, k420Burn},
    {Family::KSC432, KSC432Device1, KSC432Device1, k420Burn},
    {Family::KSC440, KSC440Device1, KSC440Device1, k420Burn},
    {Family::KSC442, KSC442Device1, KSC442Device1, k420Burn},
    {Family::KSC536, KSC536Device1, KSC536Device1, k500Burn},
    {Family::KSC546, KSC536Device1, KSC536Device1, k500Burn},
    {Family::KSC556, KSC536Device1, KSC536Device1, k500Burn},
    {Family::KSC552, KSC536Device1, KSC536Device1, k500Burn},
    {Family::KSC930, KSC526Device1, KSC526Device1, k500Burn},
    {Family::KSC620, KSC610Device1, KSC610Device1, k504Burn},
    {Family::KSC560, KSC536Device1, KSC536Device1, k500Burn},
    {Family::KSC526, KSC526Device1, KSC526Device1, k500Burn},
    {Family::KSC530, KSC526Device1, KSC526Device1, k500Burn},
    {Family::KSC820, KSC526Device1, KSC526Device1, k500Burn},
    {Family::KSC532, KSC526Device1, KSC510Device1, k500Burn},
    {Family::KSC510, KSC526Device1, KSC510Device1, k500Burn},
    {Family::KSC514, KSC536Device1, KSC536Device1, k500Burn},
    {Family::KSC630, KSC610Device1, KSC610Device1, k504Burn},
}};

// Row index plus one must equal the family's value, because Family::None is 0 and has no row; for
// example, kRows[0] holds KSC412, so KSC412 must be 1.
constexpr bool EveryFamilyInItsPlace() {
  for (std::size_t index = 0; index < kRows.size(); ++index) {
    if (kRows[index].family != static_cast<Family>(index + 1)) return false;
  }
  return true;
}
// The build fails if a family is added to, removed from or moved in the enumeration without the
// same change to the rows.
static_assert(EveryFamilyInItsPlace(), "one row per family, in the order of the enumeration");

}  // namespace

const FamilyDriverRow& DriverRowOf(Family family) {
  const auto index = static_cast<std::size_t>(family);
  // Family::None and any value past the table throw instead of indexing out of range; for example,
  // with 29 rows, KSC630 as value 29 reads kRows[28].
  if (index == 0 || index > kRows.size()) throw std::logic_error("chip family without drivers");
  return kRows[index - 1];
}

}  // namespace otpix::workflows
