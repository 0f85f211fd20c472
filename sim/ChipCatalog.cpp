/*
 * Resolves chip names for the simulator. A constant table holds each chip name with its family and
 * fresh-chip defaults and is searched ignoring case. The selection window's chip buttons give a
 * second route to a table row. A chip's core and entry method come from its family's row, while
 * its device ID and I2C address come from the catalogue row. ChipModelNames lists every name this
 * resolution accepts.
 */
#include "sim/ChipCatalog.h"

#include <algorithm>
#include <array>

#include "base/Text.h"
#include "families/ChipButtons.h"
#include "families/FamilyTable.h"

namespace otpix::sim {
namespace {

using families::Family;

// A chip name the simulator knows, its family, and the defaults a fresh chip gets: the device ID
// of the first catalogue row of its family and the address the workflows try first.
struct CatalogChip {
  std::string_view name;
  Family family;
  std::uint16_t deviceId;
  std::uint8_t i2cAddress;
};

// Several names share one family and the same defaults. The order of the rows is also the order in
// which ChipModelNames lists them.
constexpr std::array kChips{
    CatalogChip{"KSC520", Family::KSC520, 0x0E05, 0x00},
    CatalogChip{"KSC540", Family::KSC540, 0x0F03, 0x00},
    CatalogChip{"KSC420R", Family::KSC420R, 0x0105, 0x00},
    CatalogChip{"KSC420S", Family::KSC420S, 0x0101, 0x00},
    CatalogChip{"KSC420D", Family::KSC420D, 0x0102, 0x00},
    CatalogChip{"KSC420C", Family::KSC420C, 0x0A01, 0x00},
    CatalogChip{"KSC420AA", Family::KSC420AA, 0x0C01, 0x00},
    CatalogChip{"KSC424", Family::KSC424, 0x0805, 0x00},
    CatalogChip{"KSC910", Family::KSC910, 0x2601, 0x00},
    CatalogChip{"KSC410", Family::KSC410, 0x2201, 0x00},
    CatalogChip{"KSC412", Family::KSC412, 0x0000, 0x00},
    CatalogChip{"KSC414", Family::KSC640, 0x0000, 0x00},
    CatalogChip{"KSC416", Family::KSC640, 0x0000, 0x00},
    CatalogChip{"KSC418", Family::KSC640, 0x0000, 0x00},
    CatalogChip{"KSC640", Family::KSC640, 0x0000, 0x00},
    CatalogChip{"KSC430", Family::KSC432, 0x1903, 0x60},
    CatalogChip{"KSC432", Family::KSC432, 0x1903, 0x60},
    CatalogChip{"KSC440", Family::KSC440, 0x1B01, 0x60},
    CatalogChip{"KSC442", Family::KSC442, 0x1C01, 0x40},
    CatalogChip{"KSC536", Family::KSC536, 0x1F07, 0x44},
    CatalogChip{"KSC534", Family::KSC536, 0x1F07, 0x44},
    CatalogChip{"KSC544", Family::KSC536, 0x1F07, 0x44},
    CatalogChip{"KSC550", Family::KSC536, 0x1F07, 0x44},
    CatalogChip{"KSC546", Family::KSC546, 0x2405, 0x44},
    CatalogChip{"KSC556", Family::KSC556, 0x2405, 0x44},
    CatalogChip{"KSC560", Family::KSC560, 0x3C00, 0x44},
    CatalogChip{"KSC552", Family::KSC552, 0x2407, 0x44},
    CatalogChip{"KSC514", Family::KSC514, 0x3D05, 0x44},
    CatalogChip{"KSC526", Family::KSC526, 0x2E00, 0x44},
    CatalogChip{"KSC528", Family::KSC526, 0x2E01, 0x44},
    CatalogChip{"KSC820", Family::KSC820, 0x2C01, 0x44},
    CatalogChip{"KSC930DB", Family::KSC930, 0x3105, 0x44},
    CatalogChip{"KSC930DC", Family::KSC930, 0x3105, 0x44},
    CatalogChip{"KSC530", Family::KSC530, 0x2A01, 0x44},
    CatalogChip{"KSC510", Family::KSC510, 0x3D01, 0x47},
    CatalogChip{"KSC532", Family::KSC532, 0x4006, 0x45},
    CatalogChip{"KSC620", Family::KSC620, 0x3501, 0x64},
    CatalogChip{"KSC630", Family::KSC630, 0x3601, 0x64},
};

// A linear scan that returns null when no row's name equals the given one ignoring case.
const CatalogChip* FindCatalogChip(std::string_view name) {
  const auto found = std::ranges::find_if(
      kChips, [name](const CatalogChip& chip) { return base::EqualIgnoringCase(chip.name, name); });
  return found == kChips.end() ? nullptr : &*found;
}

}  // namespace

std::optional<ChipModel> FindChipModel(std::string_view name) {
  const CatalogChip* chip = FindCatalogChip(name);
  if (chip == nullptr) {
    const families::ChipButton* button = families::FindChipButton(name);
    // A button that is not shown does not resolve. The returned model carries the catalogue chip's
    // name, not the button's.
    if (button != nullptr && button->shown) chip = FindCatalogChip(button->device);
  }
  if (chip == nullptr) return std::nullopt;
  const families::FamilyRow& family = families::FamilyRowOf(chip->family);
  // Families with the it500 entry flag enter test mode by an I2C command; every other family
  // enters by pulses.
  return ChipModel{chip->name, family.core,
                   family.it500Entry ? EntryMethod::I2cCommand : EntryMethod::Pulses,
                   chip->deviceId, chip->i2cAddress};
}

std::string ChipModelNames() {
  std::string names;
  const auto add = [&names](std::string_view name) {
    // A separator goes only before the second and later names, so two names give "A, B".
    names += (names.empty() ? "" : ", ") + std::string(name);
  };
  for (const CatalogChip& chip : kChips) add(chip.name);
  for (const families::ChipButton& button : families::ChipButtons()) {
    for (const std::string_view name : {button.name, button.alias}) {
      // Button names or aliases that are already catalogue names are skipped, and so are empty
      // aliases. Only names that FindChipModel resolves are added, so hidden buttons and buttons
      // pointing to no catalogue row are left out.
      if (!name.empty() && FindCatalogChip(name) == nullptr && FindChipModel(name)) add(name);
    }
  }
  return names;
}

}  // namespace otpix::sim
