/*
 * Runs the device selection. ChooseDevice records the chosen name and calls Selectdevice1Click,
 * which either opens the selection window or runs a SelectionPass. A pass resolves the family from
 * the name table, checks the tool, connects, reads the device ID and names the chip, then runs the
 * catalogue, tool-support and identity checks in order before loading the definition. An early end
 * goes through Reopen, which ends the workflow and shows the window again. A switch to the chip
 * actually present prepares another pass and re-enters Selectdevice1Click, and switchDepth_ bounds
 * how often that can happen.
 */
#include <charconv>
#include <utility>

#include "base/Text.h"
#include "workflows/ChipSelection.h"
#include "workflows/ChosenChip.h"
#include "workflows/SelectionRules.h"
#include "workflows/WorkflowCodes.h"

namespace otpix::workflows {
namespace {

constexpr std::string_view kLargeToolLine =
    "Kelvra UT540 or UT530 or UT530A required for configuration";
constexpr std::string_view kLargeToolWarning =
    "The Kelvra UT540 or UT530 or UT530A is required to configure this device correctly!";
constexpr std::string_view kNotSupported = "This device is not supported by Otpix.";

}  // namespace

// definition refers to the editor model's own definition, so LoadDefinition and ParseBlock below
// change the definition the editor shows.
ChipSelection::ChipSelection(const WorkflowContext& context, ClickGuard& guard, ToolState& tool,
                             ChipConnection& connection, ChipReadout& readout,
                             editor::ConfigurationEditor& optionEditor,
                             families::Family startFamily, bool startKvr500)
    : WorkflowPart(context, guard),
      tool_(tool),
      connection_(connection),
      readout_(readout),
      editor(optionEditor),
      definition(optionEditor.Model().Definition()),
      family(startFamily),
      FKVR500(startKvr500) {}

const FamilyRow* ChipSelection::Row() const {
  return family == Family::None ? nullptr : &families::FamilyRowOf(family);
}

std::string ChipSelection::CatalogueDeviceId() const {
  // FCfgIndex is negative when no catalogue row was found; that, or any index past DevIDs, gives
  // "0000".
  const int row = FKSCCfgData.FCfgIndex;
  if (row < 0 || static_cast<std::size_t>(row) >= FKSCCfgData.DevIDs.size()) return "0000";
  return FKSCCfgData.DevIDs[static_cast<std::size_t>(row)];
}

void ChipSelection::KeepFailedRead(Outcome read) {
  // SelectionPass resets failedSelectionRead_ on entry, so "first" counts from the latest pass.
  if (!read.IsDone() && !failedSelectionRead_) failedSelectionRead_ = std::move(read);
}

// FSkipSelection makes Selectdevice1Click run a pass instead of opening the window, and
// switchDepth_ restarts at zero so switches are counted per user choice.
Outcome ChipSelection::ChooseDevice(std::string_view name) {
  FKVR500 = families::InGroup48(name);
  selectedFileName = name;
  FSkipSelection = true;
  selectedDeviceName = name;
  selectedChip_ = name;
  switchDepth_ = 0;
  return Selectdevice1Click();
}

Outcome ChipSelection::Selectdevice1Click() {
  // The per-pass results are reset before either branch, so even a call that only opens the window
  // drops the previous pass's ID, nearest version and removed package.
  FNoSupport = false;
  deviceId = "0000";
  bestVersion = 0;
  FRmPackageName.clear();
  if (!FSkipSelection) {
    ctx_.ui.ShowSelectionWindow();
    return Outcome::Done();
  }
  return SelectionPass();
}

void ChipSelection::SwitchSelection(std::string_view name) {
  FSkipSelection = true;
  selectedDeviceName = name;
  selectedChip_ = name;
  ClearFamilyFlags();
  // The chip is switched off and given a pause before the next pass connects to it again.
  SwitchChipOff();
  Wait(100);
  // The device ID line and the "selected" line of this pass make way for the next pass's.
  ctx_.ui.DeleteLastMessage();
  ctx_.ui.DeleteLastMessage();
}

Outcome ChipSelection::SwitchTo(std::string_view name) {
  // switchDepth_ counts switches since ChooseDevice; past kMaxSelectionSwitches the chip is
  // refused instead of recursing through Selectdevice1Click again.
  if (++switchDepth_ > kMaxSelectionSwitches)
    return RefuseAndReopen(NotTheSelectedDevice(FCodeName) + ".");
  SwitchSelection(name);
  return Selectdevice1Click();
}

Outcome ChipSelection::Reopen(Outcome ending) {
  // The workflow ends before the window opens, and the ending is passed back unchanged. This
  // relies on FSkipSelection being false here, which SelectionPass sets on entry.
  EndWorkflow();
  static_cast<void>(Selectdevice1Click());  // only shows the selection window again
  return ending;
}

Outcome ChipSelection::RefuseAndReopen(std::string_view warning) {
  Warn(warning);
  // With the family cleared, Row() is null, so no family stays in force after the refusal.
  ClearFamilyFlags();
  SwitchChipOff();
  return Reopen(Outcome::Refused(warning));
}

Outcome ChipSelection::SelectionPass() {
  // Cleared first so that any Reopen in this pass only shows the window instead of starting
  // another pass.
  FSkipSelection = false;
  // This turns true only at the end of SelectionLoadDefinition, so any early return leaves it
  // false.
  selectionComplete_ = false;
  failedSelectionRead_.reset();
  BeginWorkflow();
  // This must be read before ClearFamilyFlags, because it depends on the family that was in force
  // before this pass.
  FSwitch = Row() != nullptr && Row()->switchKeepsPanel;
  ClearFamilyFlags();
  FCodeName = selectedDeviceName;
  int boxLength = 0;
  // The name table gives the family, an optional code name and the fuse box length. A name that is
  // not in the table leaves the family None and FCodeName as the chosen name.
  if (const auto* name = families::FindSelectionName(FKVR500, selectedDeviceName)) {
    family = name->family;
    if (!name->codeName.empty()) FCodeName = name->codeName;
    boxLength = name->boxLength;
    ctx_.ui.SetActionEnabled(UiAction::ShowDeviceId, Row()->hasDeviceId);
    // The RAM program has to be loaded before ConnectToChip below, because some chips enter test
    // mode through it.
    if (name->loadRamImage) connection_.LoadRamProgram();
  }

  if (!ctx_.tool.HasConnectedTool()) {
    EndWorkflow();
    static_cast<void>(Box(BoxIcon::Error, kNoHardware, BoxButtons::Ok));
    return Reopen(Outcome::Failed(kNoHardware));
  }
  // A chip that needs the large tool is refused before it is touched, and Program and Read stay
  // disabled.
  if (Row() != nullptr && Row()->needsLargeTool && !tool_.Flags().IsLargeTool()) {
    ctx_.ui.SetActionEnabled(UiAction::Program, false);
    ctx_.ui.SetActionEnabled(UiAction::Read, false);
    Error(kLargeToolLine);
    Warn(kLargeToolWarning);
    return Reopen(Outcome::Refused(kLargeToolWarning));
  }

  // Set to "0000" again, so a failed ID read or a family without an ID leaves that value for the
  // catalogue search below.
  deviceId = "0000";
  toollink::ToolResult result = connection_.ConnectToChip(family);
  if (result == toollink::PowerShouldBeOffCode) {  // the chip was still powered
    // One retry after switching off and settling; if it fails again, the chip is switched off and
    // the error below reports it.
    SwitchChipOffAndSettle();
    result = connection_.ConnectToChip(family);
    if (!result.Ok()) SwitchChipOff();
  }
  const bool hasDeviceId = Row() != nullptr && Row()->hasDeviceId;
  // The ID is read only with a known tool model, a successful connect and a family that has an ID;
  // otherwise deviceId stays "0000".
  if (tool_.Flags().Known() && result.Ok() && hasDeviceId) {
    result = connection_.ReadDeviceID(family, deviceId);
  }
  // A failed connect or ID read ends the pass here: error line, warning, family cleared, chip off
  // and the window reopened.
  if (!result.Ok()) {
    const std::string text = ErrorText(result);
    Error(text);
    Warn(text);
    ClearFamilyFlags();
    SwitchChipOffAndSettle();
    return Reopen(Outcome::Failed(text));
  }

  if (hasDeviceId) Info("Device ID : " + deviceId);
  // The selected name, caption and fuse box length follow what NameChip returns for this family
  // and ID.
  const ChipNames names = NameChip(family, selectedDeviceName, deviceId, boxLength);
  selectedDeviceName = names.selectedDeviceName;
  DisplayName = names.displayName;
  ctx_.ui.SetFuseStringBoxLength(names.boxLength);
  ctx_.ui.SetDeviceCaption(DisplayName);
  Info(DisplayName + " selected");

  // Each check returns an ending that stops the pass, or nullopt to go on. The row the first check
  // sets is the one the tool-support check examines.
  for (const auto step :
       {&ChipSelection::SelectionFindsCatalogueRow, &ChipSelection::SelectionToolSupportsChip,
        &ChipSelection::SelectionIdentityAccepts}) {
    if (Ending ending = (this->*step)()) return *ending;
  }
  SwitchChipOffAndSettle();
  // An empty FFileName at this point means no definition was named; for example, an unknown tool
  // model makes SelectionFindsCatalogueRow return before setting it.
  if (FFileName.empty()) return RefuseAndReopen(NotTheSelectedDevice(FCodeName) + ".");
  return SelectionLoadDefinition();
}

ChipSelection::Ending ChipSelection::SelectionFindsCatalogueRow() {
  static_cast<void>(FKSCCfgData.LoadCatalogue());  // an empty catalogue finds no row below
  // This needs both the code name and the read ID to match, and it is negative when no row does.
  FKSCCfgData.FCfgIndex = FKSCCfgData.FindCatalogueRow(FCodeName, deviceId);
  FFileName.clear();
  // With an unknown tool model the row index is kept, but no definition file is chosen.
  if (!tool_.Flags().Known()) return std::nullopt;
  if (const int row = FKSCCfgData.FCfgIndex; row >= 0) {
    FFileName = DefinitionFileOf(FKSCCfgData, row, selectedFileName);
    return std::nullopt;
  }
  // No exact row, but the read ID belongs to a row under another heading.
  if (const int other = FKSCCfgData.FindOtherHeadingRow(FCodeName, deviceId); other >= 0) {
    const std::string notSelected = NotTheSelectedDevice(FCodeName);
    // With "0000" the ID was never read, so the mismatch may be a communication failure, and no
    // switch is tried.
    if (deviceId == "0000") {
      const std::string warning = notSelected + "\nor error while communicating with device.";
      Warn(warning);
      SwitchChipOffAndSettle();
      return Reopen(Outcome::Failed(warning));
    }
    if (FKVR500) {  // the identity checks name the chip, or the missing definition refuses it
      FKSCCfgData.FCfgIndex = other;
      return std::nullopt;
    }
    const std::string heading = FKSCCfgData.Heading[other];
    // A heading equal to the family's silent-switch heading switches without asking; otherwise the
    // user decides.
    if (Row() != nullptr && !heading.empty() && heading == Row()->silentSwitchHeading) {
      FSkipSelection = true;
    } else {
      FSkipSelection = Ask(editor::QuestionKind::Switch,
                           notSelected + ".\nDo you want Otpix to try and find the right device?");
    }
    // The other heading becomes the selection for the next pass, prepared in the same way as
    // SwitchSelection.
    selectedDeviceName = heading;
    selectedChip_ = heading;
    ClearFamilyFlags();
    SwitchChipOff();
    ctx_.ui.DeleteLastMessage();
    ctx_.ui.DeleteLastMessage();
    Wait(100);
    // When the limit is exceeded, FSkipSelection is cleared so that the refusal reopens the window
    // instead of starting another pass.
    if (FSkipSelection && ++switchDepth_ > kMaxSelectionSwitches) {
      FSkipSelection = false;
      return RefuseAndReopen(notSelected + ".");
    }
    // The nested pass's outcome becomes this pass's outcome.
    if (FSkipSelection) return Selectdevice1Click();
    EndWorkflow();
    static_cast<void>(Selectdevice1Click());  // only shows the selection window again
    return Outcome::Aborted(notSelected + ".");
  }
  // No row has this ID under any heading. The model is present here because Known() held above;
  // the nearest catalogued version is used, or the chip is refused when there is none.
  const std::string refusal = families::ToolRefusalText(*tool_.Flags().model);
  const int nearest = FKSCCfgData.FindNearestCatalogueRow(FCodeName, deviceId);
  if (nearest < 0) {
    Warn(refusal);
    SwitchChipOff();
    return Reopen(Outcome::Refused(refusal));
  }
  FKSCCfgData.FCfgIndex = nearest;
  const std::string& nearestId = FKSCCfgData.DevIDs[nearest];
  // The nearest row's ID is parsed as hex, for example "04A2" gives 0x04A2, and the warning after
  // loading shows it again as four digits.
  std::from_chars(nearestId.data(), nearestId.data() + nearestId.size(), bestVersion, 16);
  FFileName = FKSCCfgData.FilFile[nearest];
  // FNoSupport becomes nearestVersion_ and triggers the not-fully-supported warning once the
  // definition has loaded.
  FNoSupport = true;
  return std::nullopt;
}

ChipSelection::Ending ChipSelection::SelectionToolSupportsChip() {
  const int row = FKSCCfgData.FCfgIndex;
  // Without a row or a known tool model there is nothing to check.
  if (row < 0 || !tool_.Flags().Known()) return std::nullopt;
  const families::ToolModelRow& tool = families::ToolModelRowOf(*tool_.Flags().model);
  // A "None" entry in the row's tool support means the chip is refused with the general text
  // instead of the tool model's.
  const bool noTool = FKSCCfgData.CTSupport[row].find("None") != std::string::npos;
  if (!noTool && FKSCCfgData.SupportsTool(row, tool.catalogueToken)) return std::nullopt;
  const std::string refusal =
      noTool ? std::string(kNotSupported) : families::ToolRefusalText(tool.flag);
  Warn(refusal);
  // Some tool models keep the chip powered after a refusal.
  if (!tool.staysPoweredOnRefusal) SwitchChipOff();
  return Reopen(Outcome::Refused(refusal));
}

Outcome ChipSelection::SelectionLoadDefinition() {
  if (!definition.LoadDefinition(FFileName)) {
    const std::string text = "The required file '" + FFileName + "' is corrupt.";
    static_cast<void>(Box(BoxIcon::Error, text, BoxButtons::Ok));
    ClearFamilyFlags();
    SwitchChipOff();
    return Reopen(Outcome::Failed(text));
  }
  // The read values of the previous chip are cleared and redrawn empty before the new definition
  // is shown.
  readout_.values.clear();
  ctx_.ui.ShowReadValues(readout_.values);

  const PanelLayout wanted = Row()->panel;
  const bool frameChip = wanted != PanelLayout::Normal;
  // The panel is rebuilt unless the same framed layout is already set up, or the family keeps its
  // panel after a switch; panelLayout remembers the last layout set up.
  const bool keepPanel =
      (frameChip && panelLayout == wanted) || (Row()->keepsPanelAfterSwitch && FSwitch);
  if (!keepPanel) {
    ctx_.ui.SetupPanel(wanted);
    panelLayout = wanted;
  }

  // The backup list is emptied before the editor takes the new choice and the main block is
  // parsed.
  definition.FBackupList.clear();
  editor.SelectDevice(Choice(), DisplayName);
  if (const auto error = definition.ParseBlock(definition.FMainHeading)) {
    static_cast<void>(Box(BoxIcon::Error, error->Text(), BoxButtons::Ok));
    ClearFamilyFlags();
    return Reopen(Outcome::Failed(error->Text()));
  }
  // FRmPackageName is cleared at each Selectdevice1Click, so only a name set during this pass
  // removes a package.
  if (!FRmPackageName.empty()) RemovePackageNamed(definition.FPackaging, FRmPackageName);
  definition.FFirstRead = false;
  ctx_.ui.SetActionEnabled(UiAction::SaveFile, true);
  ctx_.ui.SetActionEnabled(UiAction::LoadFile, true);
  editor.ShowDefinition();
  editor.Model().Panel().starting = false;
  // From here the selection is complete, and chipDeviceId_ and nearestVersion_ record the chip it
  // was made for.
  selectionComplete_ = true;
  chipDeviceId_ = deviceId;
  nearestVersion_ = FNoSupport;
  EndWorkflow();

  if (FNoSupport) {
    Warn("This device, '" + deviceId + "', is not yet fully supported by Otpix.\nDevice '" +
         base::HexDigits(bestVersion, 4) +
         "' settings/options are currently selected for this device.");
    static_cast<void>(Reopen(Outcome::Done()));  // the chip is selected all the same
  }
  if (FKVR500) tool_.RequireLargeToolForKvr500();
  return Outcome::Done();
}

}  // namespace otpix::workflows
