#include "families/FamilyTable.h"

#include <array>
#include <stdexcept>

#include "families/FuseStringLayouts.h"

namespace otpix::families {
namespace {

using namespace layouts;
using enum ChipCore;

constexpr std::array<std::string_view, 4> kAddresses5xx{"44", "45", "46", "47"};
constexpr std::array<std::string_view, 4> kAddresses610{"64", "65", "66", "67"};
constexpr std::array<std::string_view, 4> kAddresses510{"47", "48", "49", "4A"};
// The KSC532 answers at one address only; every attempt tries it again.
constexpr std::array<std::string_view, 4> kAddresses532{"45", "45", "45", "45"};

constexpr std::array<std::string_view, 1> kKsc514Headings{"KSC514"};
constexpr std::array<std::string_view, 1> kKsc552Headings{"KSC552"};
constexpr std::array<std::string_view, 4> kKsc536Headings{"KSC536", "KSC534", "KSC544", "KSC550"};

constexpr std::array kKsc910Names{NameById{"2601", "KSC910A"}, NameById{"", "KSC910D"}};
constexpr std::array kKsc424Names{NameById{"0809", "KSC424L", 6}, NameById{"", "KSC424"}};
constexpr std::array kKsc526DisplayNames{NameById{"2E00", "KSC526S"},  NameById{"2E01", "KSC528S"},
                                         NameById{"2E05", "KSC528S"},  NameById{"271C", "KSC526AS"},
                                         NameById{"271D", "KSC528AS"}, NameById{"2721", "KSC528AS"},
                                         NameById{"", "KSC526"}};
constexpr std::array kKsc532DisplayNames{NameById{"4006", "KSC532A"}, NameById{"4007", "KSC532B"}};
constexpr std::array kKsc510DisplayNames{NameById{"3D01", "KSC510A"}, NameById{"3D02", "KSC510B"}};
constexpr std::array kKsc560DisplayNames{NameById{"3C01", "KSC560B"}};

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
     .identity = IdentityCheck::Variant420S},
    {.family = Family::KSC420D,
     .flagName = "FKSC420D",
     .core = KVR420,
     .layout = &kShow19To0,
     .hasDeviceId = true,
     .switchKeepsPanel = true,
     .identity = IdentityCheck::Variant420D,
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
     .identity = IdentityCheck::Ksc430Or432},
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
     .identity = IdentityCheck::HeadingThenKsc536Bits,
     .ownHeadings = kKsc536Headings,
     .entry = TestModeEntry::SearchA,
     .addresses = kAddresses5xx,
     .secondRead = SecondRead::ReadAgain},
    {.family = Family::KSC546,
     .flagName = "FKSC546",
     .core = KVR500,
     .group48 = true,
     .layout = &kShow27To0,
     .hasDeviceId = true,
     .identity = IdentityCheck::ReadOnly,
     .entry = TestModeEntry::SearchA,
     .addresses = kAddresses5xx,
     .it500Entry = true,
     .secondRead = SecondRead::ReadAgain},
    {.family = Family::KSC556,
     .flagName = "FKSC556",
     .core = KVR500,
     .group48 = true,
     .layout = &kShow27To0,
     .hasDeviceId = true,
     .identity = IdentityCheck::Ksc556Supported,
     .entry = TestModeEntry::SearchA,
     .addresses = kAddresses5xx,
     .it500Entry = true,
     .secondRead = SecondRead::ReadAgain},
    {.family = Family::KSC552,
     .flagName = "FKSC552",
     .core = KVR500,
     .group48 = true,
     .layout = &kShow27To0,
     .hasDeviceId = true,
     .identity = IdentityCheck::HeadingSuggestion,
     .ownHeadings = kKsc552Headings,
     .entry = TestModeEntry::SearchA,
     .addresses = kAddresses5xx,
     .secondRead = SecondRead::ReadAgain},
    {.family = Family::KSC930,
     .flagName = "FKSC930",
     .core = KVR500,
     .group48 = true,
     .layout = &kShow27To0,
     .hasDeviceId = true,
     .needsLargeTool = true,
     .identity = IdentityCheck::Ksc930Package,
     .entry = TestModeEntry::SearchB,
     .addresses = kAddresses5xx,
     .secondRead = SecondRead::ReadAgain},
    {.family = Family::KSC620,
     .flagName = "FKSC620",
     .core = KVR504,
     .group48 = true,
     .layout = &kShow27To0,
     .hasDeviceId = true,
     .needsLargeTool = true,
     .entry = TestModeEntry::SearchC,
     .addresses = kAddresses610,
     .secondRead = SecondRead::ReadAgain},
    {.family = Family::KSC560,
     .flagName = "FKSC560",
     .core = KVR500,
     .group48 = true,
     .layout = &kShow27To24,
     .hasDeviceId = true,
     .displayNames = kKsc560DisplayNames,
     .entry = TestModeEntry::SearchA,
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
     .identity = IdentityCheck::Ksc528ById,
     .displayNames = kKsc526DisplayNames,
     .entry = TestModeEntry::SearchB,
     .addresses = kAddresses5xx,
     .secondRead = SecondRead::ReadAgain},
    {.family = Family::KSC530,
     .flagName = "FKSC530",
     .core = KVR500,
     .group48 = true,
     .layout = &kShow31To0,
     .hasDeviceId = true,
     .needsLargeTool = true,
     .entry = TestModeEntry::SearchB,
     .addresses = kAddresses5xx,
     .secondRead = SecondRead::ReadAgain},
    {.family = Family::KSC820,
     .flagName = "FKSC820",
     .core = KVR500,
     .group48 = true,
     .layout = &kShow31To0,
     .hasDeviceId = true,
     .needsLargeTool = true,
     .entry = TestModeEntry::SearchB,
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
     .entry = TestModeEntry::SearchD,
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
     .entry = TestModeEntry::SearchD,
     .addresses = kAddresses510,
     .secondRead = SecondRead::ReadAgain},
    {.family = Family::KSC514,
     .flagName = "FKSC514",
     .core = KVR500,
     .group48 = true,
     .layout = &kShow35To32And27To0,
     .hasDeviceId = true,
     .identity = IdentityCheck::HeadingSuggestion,
     .ownHeadings = kKsc514Headings,
     .entry = TestModeEntry::SearchA,
     .addresses = kAddresses5xx,
     .secondRead = SecondRead::ReadAgain},
    {.family = Family::KSC630,
     .flagName = "FKSC630",
     .core = KVR504,
     .group48 = true,
     .layout = &kShow47To24,
     .hasDeviceId = true,
     .needsLargeTool = true,
     .entry = TestModeEntry::SearchC,
     .addresses = kAddresses610,
     .secondRead = SecondRead::ReadAgain},
}};

constexpr bool EveryFamilyInItsPlace() {
  for (std::size_t index = 0; index < kRows.size(); ++index) {
    if (kRows[index].family != static_cast<Family>(index) || kRows[index].layout == nullptr) {
      return false;
    }
  }
  return true;
}
static_assert(EveryFamilyInItsPlace(), "one row per family, in the order of the enumeration");

// Device names whose layout replaces their family's; Family::None stands for any family.
struct DeviceNameLayout {
  Family family;
  std::string_view deviceName;
  const FuseStringLayout* layout;
};
constexpr std::array kDeviceNameLayouts{
    DeviceNameLayout{Family::None, "KSC416", &kShow15To0},
    DeviceNameLayout{Family::KSC424, "KSC424L", &kShow23To0},
};

}  // namespace

std::span<const FamilyRow> FamilyRows() {
  return kRows;
}

const FamilyRow& FamilyRowOf(Family family) {
  const auto index = static_cast<std::size_t>(family);
  if (index >= kRows.size()) throw std::out_of_range("chip family without a row");
  return kRows[index];
}

const FuseStringLayout& FuseStringLayoutOf(Family family, std::string_view deviceName) {
  for (const DeviceNameLayout& variant : kDeviceNameLayouts) {
    const bool familyFits = variant.family == Family::None || variant.family == family;
    if (familyFits && variant.deviceName == deviceName) return *variant.layout;
  }
  return *FamilyRowOf(family).layout;
}

}  // namespace otpix::families
