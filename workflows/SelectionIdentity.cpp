#include "workflows/MainWindowModel.h"
#include "workflows/SelectionRules.h"

// The device selection's checks by fuse bits and device ID that may switch to the chip really
// present in the tool.
namespace otpix::workflows {

MainWindowModel::Ending MainWindowModel::ReadIdentityFuses(std::uint32_t& fuses) {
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
  if (const auto named = SwitchByCatalogue(*Row(), FCodeName, heading, deviceId)) {
    return named->asks ? AskToSelect(named->chip) : SwitchTo(named->chip);
  }
  std::uint32_t fuses = 0;
  switch (Row()->identity) {
    case IdentityCheck::None:
    case IdentityCheck::HeadingSuggestion:
    case IdentityCheck::Ksc528ById:
      return std::nullopt;
    case IdentityCheck::ReadOnly:
      return ReadIdentityFuses(fuses);
    case IdentityCheck::Variant420S:
    case IdentityCheck::Variant420D: {
      if (Ending ending = ReadIdentityFuses(fuses)) return ending;
      const auto isD = IsKsc420D(deviceId, fuses);
      if (!isD || *isD == (Row()->identity == IdentityCheck::Variant420D)) return std::nullopt;
      return SwitchTo(*isD ? "KSC420D" : "KSC420S");
    }
    case IdentityCheck::Ksc430Or432: {
      if (Ending ending = ReadIdentityFuses(fuses)) return ending;
      const std::string_view chip = Ksc430Or432(deviceId, fuses);
      if (chip.empty() || chip == FCodeName || !ToldApartByBit18(FCodeName)) {
        return std::nullopt;
      }
      return AskToSelect(chip);
    }
    case IdentityCheck::Ksc556Supported:
      if (Ending ending = ReadIdentityFuses(fuses)) return ending;
      if (!IsKsc556(fuses)) {
        return RefuseAndReopen("This device is not supported by Otpix.");
      }
      return std::nullopt;
    case IdentityCheck::HeadingThenKsc536Bits: {
      if (Ending ending = ReadIdentityFuses(fuses)) return ending;
      const std::string_view chip = Ksc536ByBits(fuses);
      if (chip == FCodeName) return std::nullopt;
      return AskToSelect(chip);
    }
    case IdentityCheck::Ksc930Package: {
      if (Ending ending = ReadIdentityFuses(fuses)) return ending;
      const std::string_view chip = Ksc930ByBits(fuses);
      if (chip != selectedDeviceName) return SwitchTo(chip);
      FRmPackageName = Ksc930MissingPackage(chip);
      return std::nullopt;
    }
  }
  return std::nullopt;
}

}  // namespace otpix::workflows
