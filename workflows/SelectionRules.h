#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "families/Family.h"
#include "families/FamilyRow.h"

// The device selection's rules that name the chip really present, by device ID and fuse bits.
namespace otpix::workflows {

// A selection switches to another chip only a few times in a row: the rules never chain
// further, so more means the product data contradicts itself and the chip is refused.
inline constexpr int kMaxSelectionSwitches = 8;

// "The connected device is not a(n) " + the catalogue heading of the selection.
std::string NotTheSelectedDevice(std::string_view codeName);

// The chip names a selection ends with once the device ID is known.
struct ChipNames {
  std::string selectedDeviceName;  // may be refined, e.g. "KSC424" to "KSC424L"
  std::string displayName;         // shown above the option list and in "... selected"
  int boxLength;                   // most digits of the fuse string box
};
ChipNames NameChip(families::Family family, std::string_view selectedDeviceName,
                   std::string_view deviceId, int boxLength);

// The chip a selection holds while the identity rules of its family judge the chip in the tool.
struct SelectionInForce {
  families::Family family;
  std::string_view codeName;    // the catalogue heading
  std::string_view deviceName;  // the device name chosen
};

// What the identity rules make of the chip in the tool.
struct IdentityVerdict {
  families::IdentityAction action = families::IdentityAction::Accept;
  std::string_view chip;     // Switch, Ask: the chip to select
  std::string_view package;  // DropPackage: the package the chip is not sold in
};

// The verdict of the first identity rule of the selected family that fits the device ID and the
// identity fuses (bits 31-0); Accept when none fits.
[[nodiscard]] IdentityVerdict JudgeIdentity(const SelectionInForce& selected,
                                            std::string_view deviceId, std::uint32_t fuses);

// The chip the identity checks name before any fuse is read: by the heading of the catalogue row
// in use (a family with headings of its own suggests another), or, for a family that reads no
// fuses, by the device ID alone.
struct CatalogueSwitch {
  std::string_view chip;
  bool asks;  // the user is asked first; otherwise the selection switches by itself
};
[[nodiscard]] std::optional<CatalogueSwitch> SwitchByCatalogue(const SelectionInForce& selected,
                                                               std::string_view heading,
                                                               std::string_view deviceId);

// The package a chip of the family under that device name is not sold in, as its identity rules
// give it (a name they do not give, as their last variant); empty when the family drops none.
[[nodiscard]] std::string_view PackageNotSoldIn(const families::FamilyRow& row,
                                                std::string_view deviceName);

// Whether the chip with device ID chipId is a later version of the chip with usedId whose
// catalogue row it uses.
[[nodiscard]] bool SharesCatalogueRow(const families::FamilyRow& row, std::string_view usedId,
                                      std::string_view chipId);

}  // namespace otpix::workflows
