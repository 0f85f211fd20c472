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

// The KSC420 variant (true: KSC420D, false: KSC420S) a chip with these fuses is; nullopt for
// device IDs that do not tell the variants apart.
std::optional<bool> IsKsc420D(std::string_view deviceId, std::uint32_t fuses);

// "KSC430" or "KSC432" by bit 18; empty for device ID 1901, which does not tell.
std::string_view Ksc430Or432(std::string_view deviceId, std::uint32_t fuses);
// Whether the chip is one of the two that bit 18 tells apart; a selection of another chip of their
// family is never asked to switch.
bool ToldApartByBit18(std::string_view codeName);

// KSC544, KSC536, KSC550 or KSC534 by bits 27-26.
std::string_view Ksc536ByBits(std::uint32_t fuses);

// A KSC556 has bit 27 set; without it the chip is not supported as one.
bool IsKsc556(std::uint32_t fuses);

// "KSC930DB" (MSOP-10) with bit 23 set, "KSC930DC" (SO-8) without.
std::string_view Ksc930ByBits(std::uint32_t fuses);
// The bits the factory burns to tell a chip's variants apart where the definition shows them as
// a greyed-out field (the KSC930's package, bit 23): the chip's own, never a choice of the user's.
std::uint64_t FactoryVariantBits(families::IdentityCheck identity);
// The package a KSC930 variant is not sold in: "SO" for the KSC930DB, "MS" for the KSC930DC.
std::string_view Ksc930MissingPackage(std::string_view chip);

// Device IDs of the KSC528 (and KSC528A).
bool IsKsc528DeviceId(std::string_view deviceId);

// The chip an identity check names before any fuse is read: by the heading of the catalogue row
// in use (KSC514, KSC552 and the KSC536 family suggest it) or by the device ID alone (a KSC528).
struct CatalogueSwitch {
  std::string_view chip;
  bool asks;  // the user is asked first; otherwise the selection switches by itself
};
std::optional<CatalogueSwitch> SwitchByCatalogue(const families::FamilyRow& row,
                                                 std::string_view codeName,
                                                 std::string_view heading,
                                                 std::string_view deviceId);

}  // namespace otpix::workflows
