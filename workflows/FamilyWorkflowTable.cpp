/*
 * Holds the per-family workflow rows and the device selection's name table as constant arrays, and
 * answers lookups into both. Rows are written out in full or built by three helpers that fix the
 * columns a group of families shares and take only the columns that differ. WorkflowRow searches
 * the rows by family, and FindSelectionName scans the name table in the order it is written, so an
 * earlier pattern wins over a later one. Neither table changes at run time; both are handed out as
 * spans over their static storage.
 */
#include "workflows/FamilyWorkflowTable.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace otpix::workflows {
namespace {

using enum DeviceInstance;
// Each burn constant is shared by every row that names it: k418Burn by KSC520 and KSC540, k412Burn
// by KSC412 and KSC640, k420Burn by every Plain420 and Plain445 row, k500Burn by default in
// Kvr500, and k504Burn only by the KSC620 and KSC630 rows.
constexpr BurnValues k418Burn{2, 2, 1, 40};
constexpr BurnValues k420Burn{2, 1, 1, 40};
constexpr BurnValues k412Burn{2, 1, 2, 50};
constexpr BurnValues k500Burn{13, 3, 2, 55};
constexpr BurnValues k504Burn{13, 3, 2, 48};

// The access and entry components are both KSC420Device1, with Plain entry, a device ID, 4 banks,
// k420Burn, no read before burn, a Verify second read and no large tool; only keepsPanel and the
// identity check vary.
constexpr FamilyWorkflowRow Plain420(Family family, bool keepsPanel,
                                     IdentityCheck identity = IdentityCheck::None) {
  return {family, KSC420Device1,      KSC420Device1, TestModeEntry::Plain, true,    4, k420Burn,
          false,  SecondRead::Verify, false,         keepsPanel,           identity};
}
// The same columns as Plain420, except that the caller picks the component, which also serves the
// entry, and keepsPanel is always false.
constexpr FamilyWorkflowRow Plain445(Family family, DeviceInstance component,
                                     IdentityCheck identity = IdentityCheck::None) {
  return {family, component, component, TestModeEntry::Plain, true,
          4,      k420Burn,  false,     SecondRead::Verify,   false,
          false,  identity};
}
// Designated initializers let a row override just the identity check, readBeforeBurn or the burn
// values; anything not named keeps the default shown here.
struct Kvr500Options {
  IdentityCheck identity = IdentityCheck::None;
  bool readBeforeBurn = false;
  BurnValues burn = k500Burn;
};
// Every row built here has a device ID, 6 banks, a ReadAgain second read and keepsPanel false. The
// access and entry components can differ: KSC510 and KSC532 use KSC526Device1 for access but
// KSC510Device1 for the entry.
constexpr FamilyWorkflowRow Kvr500(Family family, DeviceInstance component, DeviceInstance entry,
                                   TestModeEntry search, bool needsLargeTool,
                                   Kvr500Options options = {}) {
  return {family,
          component,
          entry,
          search,
          true,
          6,
          options.burn,
          options.readBeforeBurn,
          SecondRead::ReadAgain,
          needsLargeTool,
          false,
          options.identity};
}

// WorkflowRow returns the first row that carries a family, so a second row for the same family
// would never be reached. The rows written out in full leave out the identity column, so it takes
// its default None.
const std::array kRows{
    FamilyWorkflowRow{Family::KSC520, KSC520Device1, KSC520Device1, TestModeEntry::Plain, true, 4,
                      k418Burn, false, SecondRead::Verify, false, false},
    FamilyWorkflowRow{Family::KSC540, KSC540Device1, KSC540Device1, TestModeEntry::Plain, true, 4,
                      k418Burn, false, SecondRead::Verify, false, false},
    FamilyWorkflowRow{Family::KSC412, KSC412Device1, KSC412Device1, TestModeEntry::Plain, false, 2,
                      k412Burn, false, SecondRead::Verify, false, true},
    FamilyWorkflowRow{Family::KSC640, KSC412Device1, KSC412Device1, TestModeEntry::Plain, false, 2,
                      k412Burn, false, SecondRead::Verify, false, true},
    Plain420(Family::KSC420R, true),
    Plain420(Family::KSC420S, true, IdentityCheck::Variant420),
    Plain420(Family::KSC420D, true, IdentityCheck::Variant420),
    Plain420(Family::KSC420AA, true),
    Plain420(Family::KSC420C, false),
    Plain420(Family::KSC424, true),
    Plain420(Family::KSC910, true),
    Plain420(Family::KSC410, true),
    Plain445(Family::KSC432, KSC432Device1, IdentityCheck::Ksc430Or432),
    Plain445(Family::KSC440, KSC440Device1),
    Plain445(Family::KSC442, KSC442Device1),
    Kvr500(Family::KSC536, KSC536Device1, KSC536Device1, TestModeEntry::SearchA, false,
           {.identity = IdentityCheck::HeadingThenKsc536Bits}),
    Kvr500(Family::KSC546, KSC536Device1, KSC536Device1, TestModeEntry::SearchA, false,
           {.identity = IdentityCheck::ReadOnly}),
    Kvr500(Family::KSC556, KSC536Device1, KSC536Device1, TestModeEntry::SearchA, false,
           {.identity = IdentityCheck::Ksc556Supported}),
    Kvr500(Family::KSC552, KSC536Device1, KSC536Device1, TestModeEntry::SearchA, false,
           {.identity = IdentityCheck::HeadingSuggestion}),
    Kvr500(Family::KSC514, KSC536Device1, KSC536Device1, TestModeEntry::SearchA, false,
           {.identity = IdentityCheck::HeadingSuggestion}),
    Kvr500(Family::KSC560, KSC536Device1, KSC536Device1, TestModeEntry::SearchA, false,
           {.readBeforeBurn = true}),
    Kvr500(Family::KSC526, KSC526Device1, KSC526Device1, TestModeEntry::SearchB, true,
           {.identity = IdentityCheck::Ksc528ById}),
    Kvr500(Family::KSC820, KSC526Device1, KSC526Device1, TestModeEntry::SearchB, true),
    Kvr500(Family::KSC930, KSC526Device1, KSC526Device1, TestModeEntry::SearchB, true,
           {.identity = IdentityCheck::Ksc930Package}),
    Kvr500(Family::KSC530, KSC526Device1, KSC526Device1, TestModeEntry::SearchB, true),
    Kvr500(Family::KSC620, KSC610Device1, KSC610Device1, TestModeEntry::SearchC, true,
           {.burn = k504Burn}),
    Kvr500(Family::KSC630, KSC610Device1, KSC610Device1, TestModeEntry::SearchC, true,
           {.burn = k504Burn}),
    Kvr500(Family::KSC510, KSC526Device1, KSC510Device1, TestModeEntry::SearchD, true),
    Kvr500(Family::KSC532, KSC526Device1, KSC510Device1, TestModeEntry::SearchD, true),
};

// Lines of the 48-bit table. An empty codeName means the chosen name is used as the heading, and
// only the KSC620 and KSC630 lines set loadRamImage.
constexpr SelectionNameRow Big(std::string_view pattern, Family family, int boxLength,
                               std::string_view codeName = {}, bool loadRamImage = false) {
  return {true, pattern, family, codeName, boxLength, loadRamImage};
}
// Lines of the other table, which never have a code name and never load a RAM image.
constexpr SelectionNameRow Small(std::string_view pattern, Family family, int boxLength) {
  return {false, pattern, family, {}, boxLength, false};
}

// Order decides the match because only the first contained pattern counts. For example,
// "KSC420SAA" contains both "420SAA" and "KSC420S"; "420SAA" comes first, so the name selects
// KSC420AA. Several patterns can lead to one family, such as KSC534, KSC544 and KSC550 all leading
// to KSC536.
const std::array kNames{
    Big("KSC536", Family::KSC536, 7),
    Big("KSC534", Family::KSC536, 7),
    Big("KSC544", Family::KSC536, 7),
    Big("KSC550", Family::KSC536, 7),
    Big("KSC546", Family::KSC546, 7),
    Big("KSC556", Family::KSC556, 7),
    Big("KSC560", Family::KSC560, 1),
    Big("KSC552", Family::KSC552, 7),
    Big("KSC514", Family::KSC514, 8),
    Big("KSC526", Family::KSC526, 8),
    Big("KSC528", Family::KSC526, 8),
    Big("KSC510", Family::KSC510, 8),
    Big("KSC532", Family::KSC532, 8),
    Big("KSC530", Family::KSC530, 8),
    Big("KSC820", Family::KSC820, 8),
    Big("KSC930DB", Family::KSC930, 7, "KSC930"),
    Big("KSC930DC", Family::KSC930, 7, "KSC930"),
    Big("KSC620", Family::KSC620, 7, "KSC620", true),
    Big("KSC630", Family::KSC630, 6, "KSC630", true),
    Small("KSC412", Family::KSC412, 3),
    Small("KSC520", Family::KSC520, 6),
    Small("KSC540", Family::KSC540, 6),
    Small("KSC416", Family::KSC640, 4),
    Small("KSC418", Family::KSC640, 3),
    Small("KSC414", Family::KSC640, 3),
    Small("KSC420R", Family::KSC420R, 5),
    Small("420SAA", Family::KSC420AA, 5),
    Small("KSC420S", Family::KSC420S, 5),
    Small("KSC420D", Family::KSC420D, 5),
    Small("KSC420C", Family::KSC420C, 5),
    Small("KSC424", Family::KSC424, 6),
    Small("KSC432", Family::KSC432, 6),
    Small("KSC430", Family::KSC432, 6),
    Small("KSC440", Family::KSC440, 6),
    Small("KSC442", Family::KSC442, 6),
    Small("KSC910", Family::KSC910, 6),
    Small("KSC410", Family::KSC410, 6),
};

}  // namespace

std::span<const FamilyWorkflowRow> FamilyWorkflowRows() {
  return kRows;
}

// Searches the rows in order, comparing each row's family column. A family with no row throws
// std::logic_error instead of returning a default row.
const FamilyWorkflowRow& WorkflowRow(Family family) {
  const auto row = std::ranges::find(kRows, family, &FamilyWorkflowRow::family);
  if (row == kRows.end()) throw std::logic_error("chip family without a workflow row");
  return *row;
}

std::span<const SelectionNameRow> SelectionNameRows() {
  return kNames;
}

// A line must belong to the table requested by kvr500 and its pattern must occur anywhere in name.
// For example, "KSC528" in the 48-bit table returns the KSC526 line; the same name with kvr500
// false returns nullptr.
const SelectionNameRow* FindSelectionName(bool kvr500, std::string_view name) {
  for (const SelectionNameRow& row : kNames) {
    if (row.kvr500 == kvr500 && name.find(row.pattern) != std::string_view::npos) return &row;
  }
  return nullptr;
}

}  // namespace otpix::workflows
