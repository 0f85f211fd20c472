#include "workflows/SelectionRules.h"

#include <algorithm>
#include <array>

#include "families/FamilyTable.h"

namespace otpix::workflows {
namespace {

// The KSC930's package bit: set in the KSC930DB (MSOP-10).
constexpr int kKsc930PackageBit = 23;

bool Bit(std::uint32_t fuses, int bit) {
  return ((fuses >> bit) & 1u) != 0;
}

// The entry a device ID is given by a family's list; nullptr when the list names none.
const families::NameById* Lookup(std::span<const families::NameById> names,
                                 std::string_view deviceId) {
  for (const families::NameById& name : names) {
    if (name.deviceId == deviceId || name.deviceId.empty()) return &name;
  }
  return nullptr;
}

// KSC420S/KSC420D by device ID: the bit that tells them apart and what a set bit means. A bit
// of -1 means the ID belongs to one variant only.
struct VariantRule {
  std::string_view deviceId;
  int bit;
  bool setMeansD;
};
constexpr std::array kVariantRules{
    VariantRule{"030B", 12, false},
    VariantRule{"030D", 12, true},
    VariantRule{"030F", 13, true},
    VariantRule{"0801", 13, true},
    // Catalogued under both variants: bit 13 decides as for 030F and 0801.
    VariantRule{"0314", 13, true},
    // Catalogued under KSC420S only: always a KSC420S, so a chip never switches back and forth.
    VariantRule{"0802", -1, false},
};

// The two chips of one family that bit 18 tells apart.
constexpr std::string_view kKsc430 = "KSC430";
constexpr std::string_view kKsc432 = "KSC432";

}  // namespace

std::string NotTheSelectedDevice(std::string_view codeName) {
  return "The connected device is not a(n) " + std::string(codeName);
}

ChipNames NameChip(families::Family family, std::string_view selectedDeviceName,
                   std::string_view deviceId, int boxLength) {
  ChipNames names{std::string(selectedDeviceName), "", boxLength};
  const families::FamilyRow& row = families::FamilyRowOf(family);
  if (const families::NameById* refined = Lookup(row.selectedNames, deviceId)) {
    names.selectedDeviceName = refined->name;
    if (refined->boxLength > 0) names.boxLength = refined->boxLength;
  }
  const families::NameById* display = Lookup(row.displayNames, deviceId);
  names.displayName = display != nullptr ? std::string(display->name) : names.selectedDeviceName;
  return names;
}

std::optional<bool> IsKsc420D(std::string_view deviceId, std::uint32_t fuses) {
  const auto rule = std::ranges::find(kVariantRules, deviceId, &VariantRule::deviceId);
  if (rule == kVariantRules.end()) return std::nullopt;
  if (rule->bit < 0) return rule->setMeansD;
  return Bit(fuses, rule->bit) == rule->setMeansD;
}

std::string_view Ksc430Or432(std::string_view deviceId, std::uint32_t fuses) {
  if (deviceId == "1901") return {};
  return Bit(fuses, 18) ? kKsc430 : kKsc432;
}

bool ToldApartByBit18(std::string_view codeName) {
  return codeName == kKsc430 || codeName == kKsc432;
}

std::string_view Ksc536ByBits(std::uint32_t fuses) {
  static constexpr std::array<std::string_view, 4> kChips{"KSC544", "KSC536", "KSC550", "KSC534"};
  return kChips[(fuses >> 26) & 3u];
}

bool IsKsc556(std::uint32_t fuses) {
  return Bit(fuses, 27);
}

std::string_view Ksc930ByBits(std::uint32_t fuses) {
  return Bit(fuses, kKsc930PackageBit) ? "KSC930DB" : "KSC930DC";
}

std::uint64_t FactoryVariantBits(families::IdentityCheck identity) {
  if (identity != families::IdentityCheck::Ksc930Package) return 0;
  return std::uint64_t{1} << kKsc930PackageBit;
}

std::string_view Ksc930MissingPackage(std::string_view chip) {
  return chip == "KSC930DB" ? "SO" : "MS";
}

bool IsKsc528DeviceId(std::string_view deviceId) {
  return deviceId == "2E01" || deviceId == "2E05" || deviceId == "271D" || deviceId == "2721";
}

std::optional<CatalogueSwitch> SwitchByCatalogue(const families::FamilyRow& row,
                                                 std::string_view codeName,
                                                 std::string_view heading,
                                                 std::string_view deviceId) {
  switch (row.identity) {
    case families::IdentityCheck::HeadingSuggestion:
    case families::IdentityCheck::HeadingThenKsc536Bits:
      if (heading.empty() || std::ranges::find(row.ownHeadings, heading) != row.ownHeadings.end()) {
        return std::nullopt;
      }
      return CatalogueSwitch{heading, true};
    case families::IdentityCheck::Ksc528ById:
      if (!IsKsc528DeviceId(deviceId) || codeName == "KSC528") return std::nullopt;
      return CatalogueSwitch{"KSC528", false};
    default:
      return std::nullopt;
  }
}

}  // namespace otpix::workflows
