/*
 * Builds the constant per-family table that the rest of the program reads through FamilyRows and
 * FamilyRowOf, with the identity rules, I2C address lists and name refinements the rows point to.
 * Each row is a designated initializer whose left-out fields keep FamilyRow's defaults, so a row
 * lists only where its family differs from a plain one. Compile-time assertions tie the rows to
 * the Family enumeration by position and demand a layout in every row. FuseStringLayoutOf checks a
 * short device-name override list before it falls back to the family row, and SpecialFrameChips
 * joins the labels of the rows that carry a special frame into one sentence.
 */
#include "families/FamilyTable.h"

#include <algorithm>
#include <array>
#include <vector>

#include "families/FrameData.h"
#include "families/FuseStringLayouts.h"
#include "families/KeyedRows.h"

namespace otpix::families {
namespace {

using namespace layouts;
using enum ChipCore;
using enum IdentityAction;

// Tried in this order, one address per attempt of an address search; the KSC536, KSC546, KSC556,
// KSC552, KSC930, KSC560, KSC526, KSC530, KSC820 and KSC514 rows share this list.
constexpr std::array<std::string_view, 4> kAddresses5xx{"44", "45", "46", "47"};
// Shared by the two families that enter test mode by downloading the RAM program, the KSC620 and
// the KSC630.
constexpr std::array<std::string_view, 4> kAddresses610{"64", "65", "66", "67"};
// Used by the KSC510 row alone.
constexpr std::array<std::string_view, 4> kAddresses510{"47", "48", "49", "4A"};
// The KSC532 answers at one address only; every attempt tries it again.
constexpr std::array<std::string_view, 4> kAddresses532{"45", "45", "45", "45"};

// Builds a one-bit mask over the identity fuse word (bits 31-0). The shift is done on a 32-bit
// unsigned one, so Bit(31) is defined; an argument of 32 or more is not. The rules here pass only
// 12, 13, 18, 23, 26 and 27.
constexpr std::uint32_t Bit(int bit) {
  return std::uint32_t{1} << bit;
}

// KSC420S or KSC420D by the bit their device ID uses to tell them apart.
constexpr std::array kKsc420VariantRules{
    IdentityRule{
        .deviceId = "030B", .mask = Bit(12), .bits = Bit(12), .chip = "KSC420S", .action = Switch},
    IdentityRule{
        .deviceId = "030B", .mask = Bit(12), .bits = 0, .chip = "KSC420D", .action = Switch},
    IdentityRule{
        .deviceId = "030D", .mask = Bit(12), .bits = Bit(12), .chip = "KSC420D", .action = Switch},
    IdentityRule{
        .deviceId = "030D", .mask = Bit(12), .bits = 0, .chip = "KSC420S", .action = Switch},
    IdentityRule{
        .deviceId = "030F", .mask = Bit(13), .bits = Bit(13), .chip = "KSC420D", .action = Switch},
    IdentityRule{
        .deviceId = "030F", .mask = Bit(13), .bits = 0, .chip = "KSC420S", .action = Switch},
    IdentityRule{
        .deviceId = "0801", .mask = Bit(13), .bits = Bit(13), .chip = "KSC420D", .action = Switch},
    IdentityRule{
        .deviceId = "0801", .mask = Bit(13), .bits = 0, .chip = "KSC420S", .action = Switch},
    // Catalogued under both variants: bit 13 decides as for 030F and 0801.
    IdentityRule{
        .deviceId = "0314", .mask = Bit(13), .bits = Bit(13), .chip = "KSC420D", .action = Switch},
    IdentityRule{
        .deviceId = "0314", .mask = Bit(13), .bits = 0, .chip = "KSC420S", .action = Switch},
    // Catalogued under KSC420S only: always a KSC420S, so a chip never switches back and forth.
    IdentityRule{.deviceId = "0802", .chip = "KSC420S", .action = Switch},
};
// Shared by the KSC420S and KSC420D rows so that both selections run the same rules. They are held
// against the family in force, so a rule switches only when it names the other variant. Example:
// under FKSC420S, a chip with ID 030B and bit 12 clear fits the second rule, which names the
// KSC420D, and the selection switches. The bit's meaning is reversed between 030B and 030D. The
// 0802 rule has mask 0, so it reads no fuse and fits whatever the fuses hold.
constexpr IdentityRules kKsc420VariantIdentity{
    .readsFuses = true, .heldAgainst = HeldAgainst::Family, .rules = kKsc420VariantRules};

// The 1901 rule must stay first. It has the Accept action, and the first fitting rule decides, so
// it keeps 1901 chips away from the two bit-18 rules. Those rules have an empty device ID and
// would fit any ID. For other IDs, bit 18 set asks about the KSC430 and bit 18 clear asks about
// the KSC432.
constexpr std::array kKsc430Or432Rules{
    IdentityRule{.deviceId = "1901"},  // this version does not tell the two apart
    IdentityRule{.mask = Bit(18), .bits = Bit(18), .chip = "KSC430", .action = Ask},
    IdentityRule{.mask = Bit(18), .bits = 0, .chip = "KSC432", .action = Ask},
};

// Bits 27 and 26 form a two-bit code. Both clear names the KSC544, 26 alone the KSC536, 27 alone
// the KSC550, and both set the KSC534. Each rule fits exactly one of the four values, so every
// fuse word fits one rule. Held against the catalogue heading (the default), a rule asks only when
// it names a chip other than the heading in use.
constexpr std::uint32_t kKsc536Bits = Bit(27) | Bit(26);
constexpr std::array kKsc536Rules{
    IdentityRule{.mask = kKsc536Bits, .bits = 0, .chip = "KSC544", .action = Ask},
    IdentityRule{.mask = kKsc536Bits, .bits = Bit(26), .chip = "KSC536", .action = Ask},
    IdentityRule{.mask = kKsc536Bits, .bits = Bit(27), .chip = "KSC550", .action = Ask},
    IdentityRule{.mask = kKsc536Bits, .bits = kKsc536Bits, .chip = "KSC534", .action = Ask},
};

// A KSC556 has bit 27 set; without it the chip is not supported as one.
constexpr std::array kKsc556Rules{
    IdentityRule{.mask = Bit(27), .bits = 0, .action = Refuse},
};

// The package bit: set in the KSC930DB (MSOP-10), clear in the KSC930DC (SO-8).
constexpr std::array kKsc930Rules{
    IdentityRule{
        .mask = Bit(23), .bits = Bit(23), .chip = "KSC930DB", .action = Switch, .package = "SO"},
    IdentityRule{.mask = Bit(23), .bits = 0, .chip = "KSC930DC", .action = Switch, .package = "MS"},
};

// The KSC528 and KSC528A, told by device ID alone; their later versions use the catalogue row
// of the first.
constexpr std::array kKsc528Rules{
    IdentityRule{.deviceId = "2E01", .chip = "KSC528", .action = Switch},
    IdentityRule{.deviceId = "2E05", .chip = "KSC528", .action = Switch, .sharesRowOf = "2E01"},
    IdentityRule{.deviceId = "271D", .chip = "KSC528", .action = Switch},
    IdentityRule{.deviceId = "2721", .chip = "KSC528", .action = Switch, .sharesRowOf = "271D"},
};

// The heading check of the KSC514 row accepts this heading alone.
constexpr std::array<std::string_view, 1> kKsc514Headings{"KSC514"};
constexpr std::array<std::string_view, 1> kKsc552Headings{"KSC552"};
// Lists all four chips the KSC536 rules can name, so a selection made under any of them passes the
// heading check before the fuse rules run.
constexpr std::array<std::string_view, 4> kKsc536Headings{"KSC536", "KSC534", "KSC544", "KSC550"};

// Order matters: the empty ID matches every device ID, so it has to come last or it would hide
// 2601. A chip with ID 2601 gets KSC910A, and any other chip gets KSC910D.
constexpr std::array kKsc910Names{NameById{"2601", "KSC910A"}, NameById{"", "KSC910D"}};
// The KSC424L entry narrows the fuse string box to 6 digits, and kDeviceNameLayouts gives that
// name the 23-to-0 layout in place of the family's 19-to-0.
constexpr std::array kKsc424Names{NameById{"0809", "KSC424L", 6}, NameById{"", "KSC424"}};
// Each later-version ID repeats its first version's name, and the closing empty-ID entry catches
// every other ID. A KSC526 selection therefore always finds a display name.
constexpr std::array kKsc526DisplayNames{NameById{"2E00", "KSC526S"},  NameById{"2E01", "KSC528S"},
                                         NameById{"2E05", "KSC528S"},  NameById{"271C", "KSC526AS"},
                                         NameById{"271D", "KSC528AS"}, NameById{"2721", "KSC528AS"},
                                         NameById{"", "KSC526"}};
// No empty-ID entry here, so an ID other than these two finds no name and falls back to the
// selected name. The same holds for the two lists below.
constexpr std::array kKsc532DisplayNames{NameById{"4006", "KSC532A"}, NameById{"4007", "KSC532B"}};
constexpr std::array kKsc510DisplayNames{NameById{"3D01", "KSC510A"}, NameById{"3D02", "KSC510B"}};
constexpr std::array kKsc560DisplayNames{NameById{"3C01", "KSC560B"}};

// The KSC546 row reads the fuses but has no rules, so only its heading check and the fuse read can
// stop a selection. The KSC556 rule names no chip and refuses any chip with bit 27 clear. The None
// row still carries a layout so that the layout assertion below holds for it too.
constexpr std::array<FamilyRow, kFamilyCount> kRows{{
    {.family = Family::None, .flagName = "", .core = None, .layout = &kAllKeptDigits},
    {.family = Family::KSC412,
     .flagName = "FKSC412",
     .core = KVR412,
     .layout = &kShow11To0,
     .switchKeepsPanel = true,
     .keepsPanelAfterSwitch = true},
    {.family = Family::KSC640,
     .flagName = "FKSC640",
     .core = KVR412,
     .layout = &kShow11To0,
     .switchKeepsPanel = true,
     .keepsPanelAfterSwitch = true},
    {.family = Family::KSC520,
     .flagName = "FKSC520",
     .core = KVR418,
     .layout = &kShow23To0,
     .panel = PanelLayout::Ksc520,
     .specialFrame = &kKsc520Frame,
     .hasDeviceId = true},
    {.family = Family::KSC540,
     .flagName = "FKSC540",
     .core = KVR418,
     .layout = &kShow23To0,
     .panel = PanelLayout::Ksc540,
     .specialFrame = &kKsc540Frame,
     .hasDeviceId = true},
    {.family = Family::KSC420R,
     .flagName = "FKSC420R",
     .core = KVR420,
     .layout = &kShow19To0,
     .hasDeviceId = true,
     .switchKeepsPanel = true},
    {.family = Family::KSC420S,
     .flagName = "FKSC420S",
     .core = KVR420,
     .layout = &kShow19To0,
     .hasDeviceId = true,
     .switchKeepsPanel = true,
     .identity = kKsc420VariantIdentity},
    {.family = Family::KSC420D,
     .flagName = "FKSC420D",
     .core = KVR420,
     .layout = &kShow19To0,
     .hasDeviceId = true,
     .switchKeepsPanel = true,
     .identity = kKsc420VariantIdentity,
     .silentSwitchHeading = "KSC420S"},
    {.family = Family::KSC420AA,
     .flagName = "FKSC420AA",
     .core = KVR420,
     .layout = &kShow19To0,
     .hasDeviceId = true,
     .switchKeepsPanel = true},
    {.family = Family::KSC420C,
     .flagName = "FKSC420C",
     .core = KVR420,
     .layout = &kShow19To0,
     .hasDeviceId = true},
    {.family = Family::KSC424,
     .flagName = "FKSC424",
     .core = KVR420,
     .layout = &kShow19To0,
     .hasDeviceId = true,
     .switchKeepsPanel = true,
     .selectedNames = kKsc424Names},
    {.family = Family::KSC910,
     .flagName = "FKSC910",
     .core = KVR420,
     .layout = &kShow19To0,
     .hasDeviceId = true,
     .switchKeepsPanel = true,
     .selectedNames = kKsc910Names},
    {.family = Family::KSC410,
     .flagName = "FKSC410",
     .core = KVR420,
     .layout = &kShow19To0,
     .hasDeviceId = true,
     .switchKeepsPanel = true},
    {.family = Family::KSC432,
     .flagName = "FKSC432",
     .core = KVR445,
     .layout = &kShow23To0,
     .hasDeviceId = true,
     .identity = {.readsFuses = true,
                  .heldAgainst = HeldAgainst::NamedCodeName,
                  .rules = kKsc430Or432Rules}},
    {.family = Family::KSC440,
     .flagName = "FKSC440",
     .core = KVR445,
     .layout = &kShow23To0,
     .hasDeviceId = true},
    {.family = Family::KSC442,
     .flagName = "FKSC442",
     .core = KVR445,
     .layout = &kShow23To0,
     .hasDeviceId = true},
    {.family = Family::KSC536,
     .flagName = "FKSC536",
     .core = KVR500,
     .group48 = true,
     .layout = &kShow27To0,
     .hasDeviceId = true,
     .identity = {.ownHeadings = kKsc536Headings, .readsFuses = true, .rules = kKsc536Rules},
     .entry = TestModeEntry::AddressSearchSettingEntryKind,
     .addresses = kAddresses5xx,
     .secondRead = SecondRead::ReadAgain},
    {.family = Family::KSC546,
     .flagName = "FKSC546",
     .core = KVR500,
     .group48 = true,
     .layout = &kShow27To0,
     .hasDeviceId = true,
     .identity = {.readsFuses = true},
     .entry = TestModeEntry::AddressSearchSettingEntryKind,
     .addresses = kAddresses5xx,
     .it500Entry = true,
     .secondRead = SecondRead::ReadAgain},
    {.family = Family::KSC556,
     .flagName = "FKSC556",
     .core = KVR500,
     .group48 = true,
     .layout = &kShow27To0,
     .hasDeviceId = true,
     .identity = {.readsFuses = true, .rules = kKsc556Rules},
     .entry = TestModeEntry::AddressSearchSettingEntryKind,
     .addresses = kAddresses5xx,
     .it500Entry = true,
     .secondRead = SecondRead::ReadAgain},
    {.family = Family::KSC552,
     .flagName = "FKSC552",
     .core = KVR500,
     .group48 = true,
     .layout = &kShow27To0,
     .hasDeviceId = true,
     .identity = {.ownHeadings = kKsc552Headings},
     .entry = TestModeEntry::AddressSearchSettingEntryKind,
     .addresses = kAddresses5xx,
     .secondRead = SecondRead::ReadAgain},
    {.family = Family::KSC930,
     .flagName = "FKSC930",
     .core = KVR500,
     .group48 = true,
     .layout = &kShow27To0,
     .hasDeviceId = true,
     .needsLargeTool = true,
     .identity = {.readsFuses = true,
                  .heldAgainst = HeldAgainst::DeviceName,
                  .rules = kKsc930Rules,
                  .factoryBits = Bit(23)},
     .entry = TestModeEntry::AddressSearchSuppliesOff,
     .addresses = kAddresses5xx,
     .secondRead = SecondRead::ReadAgain},
    {.family = Family::KSC620,
     .flagName = "FKSC620",
     .core = KVR504,
     .group48 = true,
     .layout = &kShow27To0,
     .hasDeviceId = true,
     .needsLargeTool = true,
     .entry = TestModeEntry::AddressSearchRamProgram,
     .addresses = kAddresses610,
     .secondRead = SecondRead::ReadAgain},
    {.family = Family::KSC560,
     .flagName = "FKSC560",
     .core = KVR500,
     .group48 = true,
     .layout = &kShow27To24,
     .hasDeviceId = true,
     .displayNames = kKsc560DisplayNames,
     .entry = TestModeEntry::AddressSearchSettingEntryKind,
     .addresses = kAddresses5xx,
     .readBeforeBurn = true,
     .secondRead = SecondRead::ReadAgain},
    {.family = Family::KSC526,
     .flagName = "FKSC526",
     .core = KVR500,
     .group48 = true,
     .layout = &kShow31To0,
     .hasDeviceId = true,
     .needsLargeTool = true,
     .identity = {.rules = kKsc528Rules},
     .displayNames = kKsc526DisplayNames,
     .entry = TestModeEntry::AddressSearchSuppliesOff,
     .addresses = kAddresses5xx,
     .secondRead = SecondRead::ReadAgain},
    {.family = Family::KSC530,
     .flagName = "FKSC530",
     .core = KVR500,
     .group48 = true,
     .layout = &kShow31To0,
     .hasDeviceId = true,
     .needsLargeTool = true,
     .entry = TestModeEntry::AddressSearchSuppliesOff,
     .addresses = kAddresses5xx,
     .secondRead = SecondRead::ReadAgain},
    {.family = Family::KSC820,
     .flagName = "FKSC820",
     .core = KVR500,
     .group48 = true,
     .layout = &kShow31To0,
     .hasDeviceId = true,
     .needsLargeTool = true,
     .entry = TestModeEntry::AddressSearchSuppliesOff,
     .addresses = kAddresses5xx,
     .secondRead = SecondRead::ReadAgain},
    {.family = Family::KSC532,
     .flagName = "FKSC532",
     .core = KVR502,
     .group48 = true,
     .layout = &kShow31To0,
     .hasDeviceId = true,
     .needsLargeTool = true,
     .displayNames = kKsc532DisplayNames,
     .entry = TestModeEntry::AddressSearchUnpowered,
     .addresses = kAddresses532,
     .secondRead = SecondRead::ReadAgain},
    {.family = Family::KSC510,
     .flagName = "FKSC510",
     .core = KVR502,
     .group48 = true,
     .layout = &kShow35To32And27To0,
     .warnsI2cResetIndication = true,
     .hasDeviceId = true,
     .needsLargeTool = true,
     .displayNames = kKsc510DisplayNames,
     .entry = TestModeEntry::AddressSearchUnpowered,
     .addresses = kAddresses510,
     .secondRead = SecondRead::ReadAgain},
    {.family = Family::KSC514,
     .flagName = "FKSC514",
     .core = KVR500,
     .group48 = true,
     .layout = &kShow35To32And27To0,
     .hasDeviceId = true,
     .identity = {.ownHeadings = kKsc514Headings},
     .entry = TestModeEntry::AddressSearchSettingEntryKind,
     .addresses = kAddresses5xx,
     .secondRead = SecondRead::ReadAgain},
    {.family = Family::KSC630,
     .flagName = "FKSC630",
     .core = KVR504,
     .group48 = true,
     .layout = &kShow47To24,
     .hasDeviceId = true,
     .needsLargeTool = true,
     .entry = TestModeEntry::AddressSearchRamProgram,
     .addresses = kAddresses610,
     .secondRead = SecondRead::ReadAgain},
}};

// all_of runs at compile time inside the static_assert. A row that left layout out would keep the
// nullptr default and stop the build, and FuseStringLayoutOf dereferences the layout without a
// check.
constexpr bool EveryFamilyHasALayout() {
  return std::ranges::all_of(kRows, [](const FamilyRow& row) { return row.layout != nullptr; });
}
// Checked at compile time over the array of kFamilyCount rows, keeping each row at the position of
// its own family.
static_assert(EveryRowInItsPlace<FamilyRow>(kRows, &FamilyRow::family),
              "one row per family, in the order of the enumeration");
static_assert(EveryFamilyHasALayout(), "every family shows its fuse string");

// Device names whose layout replaces their family's; Family::None stands for any family.
struct DeviceNameLayout {
  // Family::None here means the override applies whatever the family.
  Family family;
  std::string_view deviceName;
  const FuseStringLayout* layout;
};
// Searched in order, and the first entry whose family fits and whose name is equal to the chosen
// name wins.
constexpr std::array kDeviceNameLayouts{
    DeviceNameLayout{Family::None, "KSC416", &kShow15To0},
    DeviceNameLayout{Family::KSC424, "KSC424L", &kShow23To0},
};

}  // namespace

// A view of the static constexpr array, so it stays valid for the whole run of the program.
std::span<const FamilyRow> FamilyRows() {
  return kRows;
}

// The message is handed to RowOfKey for a family that has no row.
const FamilyRow& FamilyRowOf(Family family) {
  return RowOfKey<FamilyRow>(kRows, family, "chip family without a row");
}

// Collects the frame's chip label from each row whose specialFrame is set, in table order, then
// joins the labels as a sentence. With the rows here this gives "the KSC520 and the KSC540". Three
// labels would read "the A, the B and the C", one gives "the A", and none gives an empty string.
std::string SpecialFrameChips() {
  std::vector<std::string_view> chips;
  for (const FamilyRow& row : kRows) {
    if (row.specialFrame != nullptr) chips.push_back(row.specialFrame->frame->chip);
  }
  std::string text;
  for (std::size_t k = 0; k < chips.size(); ++k) {
    // The first label gets no separator, the last one of two or more gets " and ", and every other
    // label gets ", ".
    if (k > 0) text += k + 1 == chips.size() ? " and " : ", ";
    text += "the " + std::string(chips[k]);
  }
  return text;
}

// The name must be equal to an entry, not merely contain it. Example: FKSC424 with "KSC424L" gets
// kShow23To0 instead of the family's kShow19To0, and "KSC416" gets kShow15To0 under any family.
const FuseStringLayout& FuseStringLayoutOf(Family family, std::string_view deviceName) {
  for (const DeviceNameLayout& variant : kDeviceNameLayouts) {
    const bool familyFits = variant.family == Family::None || variant.family == family;
    if (familyFits && variant.deviceName == deviceName) return *variant.layout;
  }
  // The dereference relies on the compile-time check that every row has a layout.
  return *FamilyRowOf(family).layout;
}

}  // namespace otpix::families
