/*
 * Checks during selection whether the chip in the tool matches the selection, by catalogue
 * heading, device ID and identity fuses, and switches, asks or refuses when it does not.
 * SelectionIdentityAccepts applies the catalogue switch first, then, only for families that read
 * fuses, ReadIdentityFuses and the identity verdict. CheckSameChip decides later, on a new
 * connection, whether the chip is still the selected one.
 */
#include "workflows/ChipSelection.h"
#include "workflows/SelectionRules.h"

// The device selection's checks by fuse bits and device ID that may switch to the chip really
// present in the tool.
namespace otpix::workflows {

ChipSelection::Ending ChipSelection::ReadIdentityFuses(std::uint32_t& fuses) {
  std::array<std::uint8_t, 6> banks{};
  const std::span<std::uint8_t> read(banks.data(), static_cast<std::size_t>(Row()->Banks()));
  if (const toollink::ToolResult result = Component(Drivers().component).ReadFuses(read);
      !result.Ok()) {
    const std::string text = ErrorText(result);
    Error(text);
    Warn(text);
    SwitchChipOff();
    EndWorkflow();
    return Outcome::Failed(text);
  }
  // banks[0] is the low byte: banks {0x01,0,0,0x80} give 0x80000001. Banks past the fourth are
  // ignored, and missing ones stay zero.
  fuses = static_cast<std::uint32_t>(banks[0]) | static_cast<std::uint32_t>(banks[1]) << 8 |
          static_cast<std::uint32_t>(banks[2]) << 16 | static_cast<std::uint32_t>(banks[3]) << 24;
  readout_.fuseBits.clear();
  // Written from bit 31 down, so 0x80000001 becomes '1', thirty '0's, then '1'.
  for (int bit = 31; bit >= 0; --bit) readout_.fuseBits += ((fuses >> bit) & 1u) ? '1' : '0';
  return std::nullopt;
}

Outcome ChipSelection::AskToSelect(std::string_view chip) {
  const std::string notSelected = NotTheSelectedDevice(FCodeName) + ".";
  if (Ask(editor::QuestionKind::Switch, notSelected + "\nSuggested device is the " +
                                            std::string(chip) + ".\nDo you want to select " +
                                            std::string(chip) + "?")) {
    return SwitchTo(chip);
  }
  ClearFamilyFlags();
  SwitchChipOff();
  return Reopen(Outcome::Aborted(notSelected));
}

ChipSelection::Ending ChipSelection::SelectionIdentityAccepts() {
  if (Row() == nullptr) return std::nullopt;
  const int row = FKSCCfgData.FCfgIndex;
  // A negative index means no catalogue row is in use; the empty heading then skips the heading
  // check in SwitchByCatalogue.
  const std::string heading = row >= 0 ? FKSCCfgData.Heading[row] : std::string();
  const SelectionInForce selected{family, FCodeName, selectedDeviceName};
  if (const auto named = SwitchByCatalogue(selected, heading, deviceId)) {
    return named->asks ? AskToSelect(named->chip) : SwitchTo(named->chip);
  }
  // Families that read no fuses were judged completely by SwitchByCatalogue above.
  if (!Row()->identity.readsFuses) return std::nullopt;
  std::uint32_t fuses = 0;
  if (Ending ending = ReadIdentityFuses(fuses)) return ending;
  const IdentityVerdict verdict = JudgeIdentity(selected, deviceId, fuses);
  switch (verdict.action) {
    case families::IdentityAction::Accept:
      return std::nullopt;
    case families::IdentityAction::Switch:
      return SwitchTo(verdict.chip);
    case families::IdentityAction::Ask:
      return AskToSelect(verdict.chip);
    case families::IdentityAction::Refuse:
      return RefuseAndReopen("This device is not supported by Otpix.");
    case families::IdentityAction::DropPackage:
      // The chip is accepted; only the package it is not sold in is recorded.
      FRmPackageName = verdict.package;
      return std::nullopt;
  }
  return std::nullopt;
}

bool ChipSelection::CheckSameChip(std::string_view chipId) {
  const devicedata::TKSCCfgData& catalogue = FKSCCfgData;
  const int current = catalogue.FCfgIndex;
  const int found = catalogue.FindCatalogueRow(FCodeName, chipId);
  const bool inUse = current >= 0 && current < static_cast<int>(catalogue.DevIDs.size());
  // With no valid row in use the ID is empty, which SharesCatalogueRow never matches.
  const std::string_view usedId = inUse ? std::string_view(catalogue.DevIDs[current]) : "";
  // A later version of the chip that uses the catalogue row of the first.
  if (Row() != nullptr && SharesCatalogueRow(*Row(), usedId, chipId)) {
    // The catalogue index moves to the chip's own row when it has one.
    if (found >= 0) FKSCCfgData.FCfgIndex = found;
    return true;
  }
  // The chip a selection with the nearest catalogued version was made for has no row of its own.
  if (nearestVersion_ && chipId == chipDeviceId_) return true;
  // Otherwise the chip must have a catalogue row, and it must be the row already in use.
  return found >= 0 && found == current;
}

}  // namespace otpix::workflows
