#include "workflows/FuseBitText.h"
#include "workflows/MainWindowModel.h"
#include "workflows/WorkflowCodes.h"

namespace otpix::workflows {

void MainWindowModel::ReportToolError(std::uint16_t code) {
  const std::string text = ErrorText(code);
  Error(text);
  Warn(text);
  SwitchChipOff();
  EndWorkflow();
}

void MainWindowModel::DuplicateChipConfiguration1Click() {
  if (clickGuard.IsSet()) return;
  BeginWorkflow();
  if (!ctx_.tool.HasConnectedTool()) {
    EndWorkflow();
    static_cast<void>(Box(BoxIcon::Error, "USB hardware not found!", BoxButtons::Ok));
    return;
  }
  if (!selectionComplete_) return ReportToolError(kNoChipFamilyCode);
  std::string chipId;
  if (const std::uint16_t result = ConnectToChip(); result != 0) return ReportToolError(result);
  if (const std::uint16_t result = ReadDeviceID(chipId); result != 0) {
    return ReportToolError(result);
  }
  if (!CheckSameChip(chipId)) {
    Warn("A different device has been connected.\nTo avoid errors please reselect a device");
    SwitchChipOff();
    EndWorkflow();
    Selectdevice1Click();
    return;
  }
  const FamilyWorkflowRow& row = *Row();
  ChipDriver& driver = Component(row.component);
  std::array<std::uint8_t, 6> banks{};
  const std::span<std::uint8_t> read(banks.data(), static_cast<std::size_t>(row.banks));
  std::uint16_t result = driver.ReadFuses(read);
  if (result == 0 && row.banks == 2) result = driver.VerifyFuses(read);
  if (result != 0) return ReportToolError(result);
  SwitchChipOffAndSettle();

  const std::string code = ConfigurationCode(BanksToBits(read, FuseDigits()));
  editor::FuseStringBox& box = editor.Box();
  if (box.SetText(code)) {
    box.SetLabel(code);
    editor.Entry().ManualSet = true;
    static_cast<void>(editor.Entry().SetSelection());  // a chip's own code is always the width
    editor.Entry().ManualSet = false;
  }
  FTelRead = true;
  Wait(500);
  ReadButtonClick();
}

void MainWindowModel::ShowDevIDClick() {
  if (clickGuard.IsSet()) return;
  BeginWorkflow();
  std::string chipId = "0000";
  if (const std::uint16_t result = ConnectToChip(); result != 0) {
    const std::string text = ErrorText(result);
    Error(text);
    Warn(text);
    SwitchChipOff();
  } else {
    const std::uint16_t version = ReadDeviceID(chipId);
    SwitchChipOffAndSettle();
    if (version != 0) {
      const std::string text = ErrorText(version);
      Error(text);
      Warn(text);
    } else {
      Info("Device ID : " + chipId);
      static_cast<void>(Box(BoxIcon::Information, "Device ID : " + chipId, BoxButtons::Ok));
    }
  }
  EndWorkflow();
}

}  // namespace otpix::workflows
