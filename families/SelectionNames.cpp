/*
 * Maps a selected device name to its family through two ordered pattern lists, one for the 48-bit
 * group and one for the rest. FindSelectionName scans the rows in array order and takes the first
 * row of the asked group whose pattern occurs anywhere in the name. InGroup48 is that search
 * limited to the 48-bit rows. SelectionNameRows hands the same table to callers that need every
 * row.
 */
#include <array>

#include "families/FamilyTable.h"

namespace otpix::families {
namespace {

// The lines of the two name tables, each table in the order it is searched.
constexpr std::array<SelectionNameRow, 37> kNames{{
    {.group48 = true, .pattern = "KSC536", .family = Family::KSC536, .boxLength = 7},
    {.group48 = true, .pattern = "KSC534", .family = Family::KSC536, .boxLength = 7},
    {.group48 = true, .pattern = "KSC544", .family = Family::KSC536, .boxLength = 7},
    {.group48 = true, .pattern = "KSC550", .family = Family::KSC536, .boxLength = 7},
    {.group48 = true, .pattern = "KSC546", .family = Family::KSC546, .boxLength = 7},
    {.group48 = true, .pattern = "KSC556", .family = Family::KSC556, .boxLength = 7},
    {.group48 = true, .pattern = "KSC560", .family = Family::KSC560, .boxLength = 1},
    {.group48 = true, .pattern = "KSC552", .family = Family::KSC552, .boxLength = 7},
    {.group48 = true, .pattern = "KSC514", .family = Family::KSC514, .boxLength = 8},
    {.group48 = true, .pattern = "KSC526", .family = Family::KSC526, .boxLength = 8},
    {.group48 = true, .pattern = "KSC528", .family = Family::KSC526, .boxLength = 8},
    {.group48 = true, .pattern = "KSC510", .family = Family::KSC510, .boxLength = 8},
    {.group48 = true, .pattern = "KSC532", .family = Family::KSC532, .boxLength = 8},
    {.group48 = true, .pattern = "KSC530", .family = Family::KSC530, .boxLength = 8},
    {.group48 = true, .pattern = "KSC820", .family = Family::KSC820, .boxLength = 8},
    {.group48 = true,
     .pattern = "KSC930DB",
     .family = Family::KSC930,
     .codeName = "KSC930",
     .boxLength = 7},
    {.group48 = true,
     .pattern = "KSC930DC",
     .family = Family::KSC930,
     .codeName = "KSC930",
     .boxLength = 7},
    {.group48 = true,
     .pattern = "KSC620",
     .family = Family::KSC620,
     .codeName = "KSC620",
     .boxLength = 7,
     .loadRamImage = true},
    {.group48 = true,
     .pattern = "KSC630",
     .family = Family::KSC630,
     .codeName = "KSC630",
     .boxLength = 6,
     .loadRamImage = true},
    {.group48 = false, .pattern = "KSC412", .family = Family::KSC412, .boxLength = 3},
    {.group48 = false, .pattern = "KSC520", .family = Family::KSC520, .boxLength = 6},
    {.group48 = false, .pattern = "KSC540", .family = Family::KSC540, .boxLength = 6},
    {.group48 = false, .pattern = "KSC416", .family = Family::KSC640, .boxLength = 4},
    {.group48 = false, .pattern = "KSC418", .family = Family::KSC640, .boxLength = 3},
    {.group48 = false, .pattern = "KSC414", .family = Family::KSC640, .boxLength = 3},
    {.group48 = false, .pattern = "KSC420R", .family = Family::KSC420R, .boxLength = 5},
    {.group48 = false, .pattern = "420SAA", .family = Family::KSC420AA, .boxLength = 5},
    {.group48 = false, .pattern = "KSC420S", .family = Family::KSC420S, .boxLength = 5},
    {.group48 = false, .pattern = "KSC420D", .family = Family::KSC420D, .boxLength = 5},
    {.group48 = false, .pattern = "KSC420C", .family = Family::KSC420C, .boxLength = 5},
    {.group48 = false, .pattern = "KSC424", .family = Family::KSC424, .boxLength = 6},
    {.group48 = false, .pattern = "KSC432", .family = Family::KSC432, .boxLength = 6},
    {.group48 = false, .pattern = "KSC430", .family = Family::KSC432, .boxLength = 6},
    {.group48 = false, .pattern = "KSC440", .family = Family::KSC440, .boxLength = 6},
    {.group48 = false, .pattern = "KSC442", .family = Family::KSC442, .boxLength = 6},
    {.group48 = false, .pattern = "KSC910", .family = Family::KSC910, .boxLength = 6},
    {.group48 = false, .pattern = "KSC410", .family = Family::KSC410, .boxLength = 6},
}};

}  // namespace

// The span views the static table, so it stays valid for the whole run.
std::span<const SelectionNameRow> SelectionNameRows() {
  return kNames;
}

// The returned pointer points into the static table. It is nullptr when no row of the asked group
// has its pattern in the name.
const SelectionNameRow* FindSelectionName(bool group48, std::string_view name) {
  for (const SelectionNameRow& row : kNames) {
    if (row.group48 == group48 && name.find(row.pattern) != std::string_view::npos) return &row;
  }
  return nullptr;
}

// Only the 48-bit rows are searched, so a name such as "KSC520", which matches a non-48-bit row,
// gives false.
bool InGroup48(std::string_view name) {
  return FindSelectionName(true, name) != nullptr;
}

}  // namespace otpix::families
