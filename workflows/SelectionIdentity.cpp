#include "workflows/MainWindowModel.h"
#include "workflows/SelectionRules.h"

// The device selection's checks by fuse bits and device ID that may switch to the chip really
// present in the tool.
namespace otpix::workflows {

MainWindowModel::Ending MainWindowModel::ReadIdentityFuses(std::uint32_t& fuses) {
  std::array<std::uint8_t, 6> banks{};
  const std::span<std::uint8_t> read(banks.data(), static_cast<std::size_t>(Row()->Banks()));
  if (const std::uint16_t result = Component(Drivers().component).ReadFuses(read); result != 0) {
    const std::string text = ErrorText(result);
    Error(text);
    Warn(text);
    SwitchChipOff();
    EndWorkflow();
    return Outcome::Failed(text);
  }
  fuses = static_cast<std::uint32_t>(banks[0]) | static_cast<std::uint32_t>(banks[1]) << 8 |
          static_cast<std::uint32_t>(banks[2]) << 16 | static_cast<std::uint32_t>(banks[3]) << 24;
  FReadFuseString.clear();
  for (int bit = 31; bit >= 0; --bit) FReadFuseString += ((fuses >> bit) & 1u) ? '1' : '0';
  return std::nullopt;
}

Outcome MainWindowModel::AskToSelect(std::string_view chip) {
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

MainWindowModel::Ending MainWindowModel::SelectionIdentityAccepts() {
  if (Row() == nullptr) return std::nullopt;
  const int row = FKSCCfgData.FCfgIndex;
  const std::string heading = row >= 0 ? FKSCCfgData.Heading[row] : std::string();
  const SelectionInForce selected{family, FCodeName, selectedDeviceName};
  if (const auto named = SwitchByCatalogue(selected, heading, deviceId)) {
    return named->asks ? AskToSelect(named->chip) : SwitchTo(named->chip);
  }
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
      FRmPackageName = verdict.package;
      return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace otpix::workflows
