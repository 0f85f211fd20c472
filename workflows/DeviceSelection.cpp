#include <algorithm>
#include <charconv>

#include "base/Text.h"
#include "devicedata/Packaging.h"
#include "workflows/MainWindowModel.h"
#include "workflows/SelectionRules.h"

namespace otpix::workflows {
namespace {

using editor::Family;

// A selection switches to another chip only a few times in a row: the rules never chain
// further, so more means the product data contradicts itself and the chip is refused.
constexpr int kMaxSwitches = 8;

constexpr std::string_view kLargeToolLine =
    "Kelvra UT540 or UT530 or UT530A required for configuration";
constexpr std::string_view kLargeToolWarning =
    "The Kelvra UT540 or UT530 or UT530A is required to configure this device correctly!";

}  // namespace

void MainWindowModel::ChooseDevice(std::string_view name) {
  FKVR500 = FindSelectionName(true, name) != nullptr;
  selectedFileName = name;
  FSkipSelection = true;
  selectedDeviceName = name;
  switchDepth_ = 0;
  Selectdevice1Click();
}

void MainWindowModel::Selectdevice1Click() {
  FStartup = true;
  FNoSupport = false;
  deviceId = "0000";
  bestVersion = 0;
  FRmPackageName.clear();
  if (!FSkipSelection) {
    ctx_.ui.ShowSelectionWindow();
    return;
  }
  SelectionPass();
}

void MainWindowModel::SwitchSelection(std::string_view name) {
  FSkipSelection = true;
  selectedDeviceName = name;
  ClearFamilyFlags();
  SwitchChipOff();
  Wait(100);
  // The device ID line and the "selected" line of this pass make way for the next pass's.
  ctx_.ui.DeleteLastMessage();
  ctx_.ui.DeleteLastMessage();
}

void MainWindowModel::SwitchTo(std::string_view name) {
  if (++switchDepth_ > kMaxSwitches) {
    RefuseAndReopen(NotTheSelectedDevice(FCodeName) + ".");
    return;
  }
  SwitchSelection(name);
  Selectdevice1Click();
}

void MainWindowModel::BeginWorkflow() {
  ctx_.ui.ShowWaitWindow();
  clickGuard.Set();
  ctx_.ui.ProcessPendingEvents();
}

void MainWindowModel::EndWorkflow() {
  ctx_.ui.CloseWaitWindow();
  clickGuard.Rearm();
}

void MainWindowModel::Reopen() {
  EndWorkflow();
  Selectdevice1Click();
}

void MainWindowModel::RefuseAndReopen(std::string_view warning) {
  Warn(warning);
  ClearFamilyFlags();
  SwitchChipOff();
  Reopen();
}

void MainWindowModel::SelectionPass() {
  FSkipSelection = false;
  selectionComplete_ = false;
  BeginWorkflow();
  FSwitch = Row() != nullptr && Row()->keepsPanel;
  ClearFamilyFlags();
  FCodeName = selectedDeviceName;
  int boxLength = 0;
  if (const SelectionNameRow* name = FindSelectionName(FKVR500, selectedDeviceName)) {
    family = name->family;
    if (!name->codeName.empty()) FCodeName = name->codeName;
    boxLength = name->boxLength;
    ctx_.ui.SetActionEnabled(UiAction::ShowDeviceId, Row()->hasDeviceId);
    if (name->loadRamImage)
      static_cast<void>(devicedata::LoadRamImage(HexFile, 0));  // checked at build
  }

  if (!ctx_.tool.HasConnectedTool()) {
    EndWorkflow();
    static_cast<void>(Box(BoxIcon::Error, "USB hardware not found!", BoxButtons::Ok));
    Reopen();
    return;
  }
  if (Row() != nullptr && Row()->needsLargeTool && !toolFlags.IsLargeTool()) {
    ctx_.ui.SetActionEnabled(UiAction::Program, false);
    ctx_.ui.SetActionEnabled(UiAction::Read, false);
    Error(kLargeToolLine);
    Warn(kLargeToolWarning);
    Reopen();
    return;
  }

  deviceId = "0000";
  std::uint16_t result = ConnectToChip();
  if (result == 0x0403) {  // "Power should be off": the chip was still powered
    SwitchChipOffAndSettle();
    result = ConnectToChip();
    if (result != 0) SwitchChipOff();
  }
  const bool hasDeviceId = Row() != nullptr && Row()->hasDeviceId;
  if (toolFlags.Known() && result == 0 && hasDeviceId) result = ReadDeviceID(deviceId);
  if (result != 0) {
    const std::string text = ErrorText(result);
    Error(text);
    Warn(text);
    ClearFamilyFlags();
    SwitchChipOffAndSettle();
    Reopen();
    return;
  }

  if (hasDeviceId) Info("Device ID : " + deviceId);
  const ChipNames names = NameChip(family, selectedDeviceName, deviceId, boxLength);
  selectedDeviceName = names.selectedDeviceName;
  DisplayName = names.displayName;
  ctx_.ui.SetFuseStringBoxLength(names.boxLength);
  ctx_.ui.SetDeviceCaption(DisplayName);
  Info(DisplayName + " selected");

  if (!SelectionFindsCatalogueRow() || !SelectionToolSupportsChip() ||
      !SelectionIdentityAccepts()) {
    return;
  }
  SwitchChipOffAndSettle();
  if (FFileName.empty()) {
    RefuseAndReopen(NotTheSelectedDevice(FCodeName) + ".");
    return;
  }
  SelectionLoadDefinition();
}

bool MainWindowModel::SelectionFindsCatalogueRow() {
  static_cast<void>(FKSCCfgData.LoadCatalogue());  // an empty catalogue finds no row below
  FKSCCfgData.FCfgIndex = FKSCCfgData.FindCatalogueRow(FCodeName, deviceId);
  FFileName.clear();
  if (!toolFlags.Known()) return true;
  if (const int row = FKSCCfgData.FCfgIndex; row >= 0) {
    const std::string& file = FKSCCfgData.FilFile[row];
    FFileName = file == "User" ? selectedFileName : file;
    return true;
  }
  if (const int other = FKSCCfgData.FindOtherHeadingRow(FCodeName, deviceId); other >= 0) {
    if (deviceId == "0000") {
      Warn(NotTheSelectedDevice(FCodeName) + "\nor error while communicating with device.");
      SwitchChipOffAndSettle();
      Reopen();
      return false;
    }
    if (FKVR500) {  // the identity checks name the chip, or the missing definition refuses it
      FKSCCfgData.FCfgIndex = other;
      return true;
    }
    const std::string heading = FKSCCfgData.Heading[other];
    if (family == Family::KSC420D && heading == "KSC420S") {
      FSkipSelection = true;
    } else {
      FSkipSelection = Box(BoxIcon::Warning,
                           NotTheSelectedDevice(FCodeName) +
                               ".\nDo you want Otpix to try and find the right device?",
                           BoxButtons::YesNo) == BoxAnswer::Yes;
    }
    selectedDeviceName = heading;
    ClearFamilyFlags();
    SwitchChipOff();
    ctx_.ui.DeleteLastMessage();
    ctx_.ui.DeleteLastMessage();
    Wait(100);
    if (FSkipSelection && ++switchDepth_ > kMaxSwitches) {
      FSkipSelection = false;
      RefuseAndReopen(NotTheSelectedDevice(FCodeName) + ".");
      return false;
    }
    if (!FSkipSelection) EndWorkflow();
    Selectdevice1Click();
    return false;
  }
  const std::string_view refusal = ToolRefusalText(*toolFlags.model);
  if (FLock) {
    Warn("This device is not supported by Otpix.");
    SwitchChipOff();
    Reopen();
    return false;
  }
  const int nearest = FKSCCfgData.FindNearestCatalogueRow(FCodeName, deviceId);
  if (nearest < 0) {
    Warn(refusal);
    SwitchChipOff();
    Reopen();
    return false;
  }
  FKSCCfgData.FCfgIndex = nearest;
  const std::string& nearestId = FKSCCfgData.DevIDs[nearest];
  std::from_chars(nearestId.data(), nearestId.data() + nearestId.size(), bestVersion, 16);
  FFileName = FKSCCfgData.FilFile[nearest];
  FNoSupport = true;
  return true;
}

bool MainWindowModel::SelectionToolSupportsChip() {
  const int row = FKSCCfgData.FCfgIndex;
  if (row < 0 || !toolFlags.Known()) return true;
  const ToolModelFlag tool = *toolFlags.model;
  if (FKSCCfgData.CTSupport[row].find("None") != std::string::npos) {
    Warn("This device is not supported by Otpix.");
  } else if (FKSCCfgData.SupportsTool(row, ToolModelName(tool))) {
    return true;
  } else {
    Warn(ToolRefusalText(tool));
  }
  // The UD900 and the UT510 leave the chip powered after a refusal.
  if (tool != ToolModelFlag::UD900 && tool != ToolModelFlag::UT510) SwitchChipOff();
  Reopen();
  return false;
}

void MainWindowModel::SelectionLoadDefinition() {
  if (!definition.LoadDefinition(FFileName)) {
    static_cast<void>(
        Box(BoxIcon::Error, "The required file '" + FFileName + "' is corrupt.", BoxButtons::Ok));
    ClearFamilyFlags();
    SwitchChipOff();
    Reopen();
    return;
  }
  readValues.clear();
  ctx_.ui.ShowReadValues(readValues);

  const bool frameChip = family == Family::KSC520 || family == Family::KSC540;
  const PanelLayout wanted = family == Family::KSC520   ? PanelLayout::Ksc520
                             : family == Family::KSC540 ? PanelLayout::Ksc540
                                                        : PanelLayout::Normal;
  const bool keepPanel = (frameChip && panelLayout == wanted) ||
                         ((family == Family::KSC412 || family == Family::KSC640) && FSwitch);
  if (!keepPanel) {
    ctx_.ui.SetupPanel(wanted);
    panelLayout = wanted;
  }

  definition.FBackupList.clear();
  editor.SelectDevice(Choice(), DisplayName);
  if (const auto error = definition.ParseBlock(definition.FMainHeading)) {
    static_cast<void>(Box(BoxIcon::Error, error->Text(), BoxButtons::Ok));
    ClearFamilyFlags();
    Reopen();
    return;
  }
  if (!FRmPackageName.empty()) {
    devicedata::TPackaging& packaging = definition.FPackaging;
    const auto found = std::ranges::find(packaging.PackageTypeAb, FRmPackageName);
    FRmPackageIndex = found == packaging.PackageTypeAb.end()
                          ? -1
                          : static_cast<int>(found - packaging.PackageTypeAb.begin());
    if (FRmPackageIndex >= 0) {
      devicedata::RemovePackage(packaging, static_cast<std::size_t>(FRmPackageIndex));
    }
  }
  definition.FFirstRead = false;
  ctx_.ui.SetActionEnabled(UiAction::SaveFile, true);
  ctx_.ui.SetActionEnabled(UiAction::LoadFile, true);
  editor.ShowDefinition();
  FStartup = false;
  editor.Model().Panel().starting = false;
  selectionComplete_ = true;
  nearestVersionDeviceId_ = FNoSupport ? deviceId : std::string();
  EndWorkflow();

  if (FNoSupport) {
    Warn("This device, '" + deviceId + "', is not yet fully supported by Otpix.\nDevice '" +
         base::HexDigits(bestVersion, 4) +
         "' settings/options are currently selected for this device.");
    Reopen();
  }
  if (FKVR500) RequireLargeToolForKvr500();
}

}  // namespace otpix::workflows
