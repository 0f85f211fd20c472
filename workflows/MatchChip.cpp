#include <utility>

#include "editor/FuseString.h"
#include "workflows/ChipOperations.h"
#include "workflows/FuseBitText.h"
#include "workflows/WorkflowCodes.h"

namespace otpix::workflows {

Outcome ChipOperations::ReportToolError(toollink::ToolResult code) {
  const std::string text = ErrorText(code);
  Error(text);
  Warn(text);
  SwitchChipOff();
  EndWorkflow();
  return Outcome::Failed(text);
}

// The selection becomes what the chip carries. Where no selection can show that (a greyed-out
// field holding bits, bits that form no choice), the error line names the bits that differ.
std::string ChipOperations::ShowChipBits(const std::string& chipBits) {
  const std::string code = ConfigurationCode(chipBits);
  editor::FuseStringBox& box = editor.Box();
  editor::FuseStringEntry& entry = editor.Entry();
  entry.ManualSet = true;
  // A dependant that changed its choices while decoding is decoded once more on its new choices.
  editor.Model().FDependantChange = false;
  for (int run = 0; run < 2 && box.SetText(code); ++run) {
    box.SetLabel(code);
    static_cast<void>(entry.SetSelection());  // a chip's own code is always the width
    if (box.Text() == code || !std::exchange(editor.Model().FDependantChange, false)) break;
  }
  entry.ManualSet = false;
  // Compared on the fields of the selection as it now stands; fixed bits are no choice, and the
  // bits the factory burns to name the chip's variant are the chip's own.
  const std::uint64_t factoryBits = selection_.Row()->identity.factoryBits;
  const std::string carried = ConfigurationCode(WithoutBits(chipBits, factoryBits));
  const std::string shown =
      ConfigurationCode(WithoutBits(editor.Model().ComposeFuseBits(), factoryBits));
  if (carried == shown) return {};
  const std::string error = "The chip carries " + carried +
                            ", which no selection shows exactly: the selection shows " + shown +
                            " (" + DifferingBits(carried, shown) + ")";
  Error(error);
  return error;
}

// "bit 2 differs", "bits 3, 2 differ": the bits of two fuse strings of the family that differ.
std::string ChipOperations::DifferingBits(const std::string& chip, const std::string& shown) const {
  const auto chipBits = editor::DecodeFuseString(chip, selection_.Choice());
  const auto shownBits = editor::DecodeFuseString(shown, selection_.Choice());
  if (!chipBits || !shownBits) return "the fuse strings differ";
  std::string list;
  int count = 0;
  for (std::size_t i = 0; i < chipBits->size() && i < shownBits->size(); ++i) {
    if ((*chipBits)[i] == (*shownBits)[i]) continue;
    list += count++ == 0 ? "" : ", ";
    list += std::to_string(chipBits->size() - 1 - i);
  }
  return count == 1 ? "bit " + list + " differs" : "bits " + list + " differ";
}

Outcome ChipOperations::DuplicateChipConfiguration1Click() {
  if (clickGuard.IsSet()) return Busy();
  BeginWorkflow();
  if (!ctx_.tool.HasConnectedTool()) {
    EndWorkflow();
    static_cast<void>(Box(BoxIcon::Error, kNoHardware, BoxButtons::Ok));
    return Outcome::Failed(kNoHardware);
  }
  if (!selection_.Complete()) {
    const Outcome ending = ReportToolError(toollink::NoChipFamilyCode);
    return Outcome::Refused(ending.reason);  // no chip is selected
  }
  std::string chipId;
  if (const toollink::ToolResult result = ConnectToChip(); !result.Ok())
    return ReportToolError(result);
  if (const toollink::ToolResult result = ReadDeviceID(chipId); !result.Ok()) {
    return ReportToolError(result);
  }
  if (!selection_.CheckSameChip(chipId)) {
    constexpr std::string_view kReselect =
        "A different device has been connected.\nTo avoid errors please reselect a device";
    Warn(kReselect);
    SwitchChipOff();
    EndWorkflow();
    static_cast<void>(selection_.Selectdevice1Click());  // only shows the selection window again
    return Outcome::Failed(kReselect);
  }
  const FamilyRow& row = *selection_.Row();
  ChipDriver& driver = Component(selection_.Drivers().component);
  std::array<std::uint8_t, 6> banks{};
  const std::span<std::uint8_t> read(banks.data(), static_cast<std::size_t>(row.Banks()));
  toollink::ToolResult result = driver.ReadFuses(read);
  if (result.Ok() && row.Banks() == 2) result = driver.VerifyFuses(read);
  if (!result.Ok()) return ReportToolError(result);
  SwitchChipOffAndSettle();

  const std::string notShown = ShowChipBits(BanksToBits(read, FuseDigits()));
  FTelRead = true;
  Wait(500);
  Outcome outcome = ReadButtonClick();
  // The selection does not show what the chip carries: the match is not made.
  if (outcome.IsDone() && !notShown.empty()) outcome = Outcome::Failed(notShown);
  return outcome;
}

Outcome ChipOperations::ShowDevIDClick() {
  if (clickGuard.IsSet()) return Busy();
  BeginWorkflow();
  std::string chipId = "0000";
  Outcome outcome;
  if (const toollink::ToolResult result = ConnectToChip(); !result.Ok()) {
    const std::string text = ErrorText(result);
    Error(text);
    Warn(text);
    SwitchChipOff();
    outcome = Outcome::Failed(text);
  } else {
    const toollink::ToolResult version = ReadDeviceID(chipId);
    SwitchChipOffAndSettle();
    if (!version.Ok()) {
      const std::string text = ErrorText(version);
      Error(text);
      Warn(text);
      outcome = Outcome::Failed(text);
    } else {
      const std::string text = "Device ID : " + chipId;
      Info(text);
      static_cast<void>(Box(BoxIcon::Information, text, BoxButtons::Ok));
      outcome = Outcome::Done(text);
    }
  }
  EndWorkflow();
  return outcome;
}

}  // namespace otpix::workflows
