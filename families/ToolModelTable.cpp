/*
 * Holds one row per tool model, with its product ID, names, firmware-minimum line and behaviour
 * switches. A static_assert keeps the row order identical to the enumeration, so ToolModelRowOf
 * can index the table by the flag's value. FindToolModel instead scans the rows by USB product ID.
 * ProductIdOf and ToolRefusalText both go through ToolModelRowOf.
 */
#include <array>

#include "families/KeyedRows.h"
#include "families/ToolModel.h"

namespace otpix::families {
namespace {

using enum ToolModelFlag;

// Designated initializers leave every omitted member at its default. UT510 therefore has an empty
// firmware key, so its firmware is never checked, and it is refused on arrival. UD900 is supported
// but never offers Program Chip.
constexpr std::array<ToolModelRow, kToolModelCount> kRows{{
    {.flag = UD900,
     .productId = 0x0103,
     .name = "UD900",
     .productString = "Kelvra UD900",
     .catalogueToken = "UD900",
     .firmware = {.key = "UD900"},
     .programEnabled = false,
     .staysPoweredOnRefusal = true},
    {.flag = UT510,
     .productId = 0x0101,
     .name = "UT510",
     .productString = "Kelvra UT510",
     .catalogueToken = "UT510",
     .supported = false,
     .staysPoweredOnRefusal = true},
    {.flag = UT520,
     .productId = 0x0102,
     .name = "UT520",
     .productString = "Kelvra UT520",
     .catalogueToken = "UT520",
     .firmware = {.key = "UT520"}},
    {.flag = UT530,
     .productId = 0x0108,
     .name = "UT530",
     .productString = "Kelvra UT530",
     .catalogueToken = "UT530",
     .firmware = {.key = "UT530", .fallback = 1},
     .largeTool = true,
     .light = ToolLight::Ut530Colours},
    // The firmware-update program writes the UT530A's minimum in the upper half of its line.
    {.flag = UT530A,
     .productId = 0x0107,
     .name = "UT530A",
     .productString = "Kelvra UT530A",
     .catalogueToken = "UT530",
     .firmware = {.key = "UT530A", .fallback = 1, .shift = 16},
     .largeTool = true,
     .light = ToolLight::Ut530Colours},
    {.flag = UT540,
     .productId = 0x0105,
     .name = "UT540",
     .productString = "Kelvra UT540",
     .catalogueToken = "UT540",
     .firmware = {.key = "UT540"},
     .largeTool = true,
     .chipOffSettleMs = 30,
     .frameReadSettleMs = 400},
}};

// If the rows are reordered or one is missing, compilation fails here instead of a lookup silently
// landing on another model's row.
static_assert(EveryRowInItsPlace<ToolModelRow>(kRows, &ToolModelRow::flag),
              "one row per tool model, in the order of the enumeration");

}  // namespace

std::span<const ToolModelRow> ToolModelRows() {
  return kRows;
}

const ToolModelRow& ToolModelRowOf(ToolModelFlag flag) {
  // A flag whose value lies past the table throws std::out_of_range carrying the given text.
  return RowOfKey<ToolModelRow>(kRows, flag, "tool model without a row");
}

// Linear scan that returns the first row with this product ID.
const ToolModelRow* FindToolModel(std::uint16_t productId) {
  for (const ToolModelRow& row : kRows) {
    if (row.productId == productId) return &row;
  }
  return nullptr;
}

std::uint16_t ProductIdOf(ToolModelFlag flag) {
  return ToolModelRowOf(flag).productId;
}

// The catalogue token is used, not the name, so UT530A gives "This device is not supported by the
// Kelvra UT530.".
std::string ToolRefusalText(ToolModelFlag flag) {
  return "This device is not supported by the Kelvra " +
         std::string(ToolModelRowOf(flag).catalogueToken) + ".";
}

}  // namespace otpix::families
