#include "workflows/SelectionRules.h"

#include <algorithm>
#include <array>

namespace otpix::workflows {
namespace {

using editor::Family;

bool Bit(std::uint32_t fuses, int bit) {
  return ((fuses >> bit) & 1u) != 0;
}

// A name given by device ID; an empty ID is the family's fallback.
struct NameRule {
  Family family;
  std::string_view deviceId;
  std::string_view name;
};

// Refinements of the selected name (which also names the definition the user chose).
constexpr std::array kSelectedNames{
    NameRule{Family::KSC910, "2601", "KSC910A"},
    NameRule{Family::KSC910, "", "KSC910D"},
    NameRule{Family::KSC424, "0809", "KSC424L"},
    NameRule{Family::KSC424, "", "KSC424"},
};

// Names shown to the user; families without a fallback keep the selected name.
constexpr std::array kDisplayNames{
    NameRule{Family::KSC526, "2E00", "KSC526S"},  NameRule{Family::KSC526, "2E01", "KSC528S"},
    NameRule{Family::KSC526, "2E05", "KSC528S"},  NameRule{Family::KSC526, "271C", "KSC526AS"},
    NameRule{Family::KSC526, "271D", "KSC528AS"}, NameRule{Family::KSC526, "2721", "KSC528AS"},
    NameRule{Family::KSC526, "", "KSC526"},       NameRule{Family::KSC532, "4006", "KSC532A"},
    NameRule{Family::KSC532, "4007", "KSC532B"},  NameRule{Family::KSC510, "3D01", "KSC510A"},
    NameRule{Family::KSC510, "3D02", "KSC510B"},  NameRule{Family::KSC560, "3C01", "KSC560B"},
};

template <std::size_t N>
std::optional<std::string_view> Lookup(const std::array<NameRule, N>& rules, Family family,
                                       std::string_view deviceId) {
  for (const NameRule& rule : rules) {
    if (rule.family == family && (rule.deviceId == deviceId || rule.deviceId.empty())) {
      return rule.name;
    }
  }
  return std::nullopt;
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

constexpr std::array<std::string_view, 1> k514Headings{"KSC514"};
constexpr std::array<std::string_view, 1> k552Headings{"KSC552"};
constexpr std::array<std::string_view, 4> k536Headings{"KSC536", "KSC534", "KSC544", "KSC550"};

}  // namespace

std::string NotTheSelectedDevice(std::string_view codeName) {
  return "The connected device is not a(n) " + std::string(codeName);
}

ChipNames NameChip(Family family, std::string_view selectedDeviceName, std::string_view deviceId,
                   int boxLength) {
  ChipNames names{std::string(selectedDeviceName), "", boxLength};
  if (const auto refined = Lookup(kSelectedNames, family, deviceId)) {
    names.selectedDeviceName = *refined;
    if (names.selectedDeviceName == "KSC424L") names.boxLength = 6;
  }
  names.displayName = Lookup(kDisplayNames, family, deviceId).value_or(names.selectedDeviceName);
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
  return Bit(fuses, 18) ? "KSC430" : "KSC432";
}

std::span<const std::string_view> OwnHeadings(Family family) {
  switch (family) {
    case Family::KSC514:
      return k514Headings;
    case Family::KSC552:
      return k552Headings;
    case Family::KSC536:
      return k536Headings;
    default:
      return {};
  }
}

std::string_view Ksc536ByBits(std::uint32_t fuses) {
  static constexpr std::array<std::string_view, 4> kChips{"KSC544", "KSC536", "KSC550", "KSC534"};
  return kChips[(fuses >> 26) & 3u];
}

bool IsKsc556(std::uint32_t fuses) {
  return Bit(fuses, 27);
}

std::string_view Ksc930ByBits(std::uint32_t fuses) {
  return Bit(fuses, 23) ? "KSC930DB" : "KSC930DC";
}

bool IsKsc528DeviceId(std::string_view deviceId) {
  return deviceId == "2E01" || deviceId == "2E05" || deviceId == "271D" || deviceId == "2721";
}

}  // namespace otpix::workflows
