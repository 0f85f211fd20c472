#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "devicedata/Catalogue.h"
#include "devicedata/DeviceDefinition.h"
#include "editor/ConfigurationEditor.h"
#include "editor/Family.h"
#include "workflows/ChipConnection.h"
#include "workflows/ChipReadout.h"
#include "workflows/FamilyDrivers.h"
#include "workflows/ToolState.h"
#include "workflows/WorkflowPart.h"

namespace otpix::workflows {

// The device selection: which chip the options are for. A chosen name is checked against the
// chip in the tool (device ID, identity fuses, the catalogue and the tool's support), which may
// switch to the chip really present, and the definition of its version is loaded.
class ChipSelection : private WorkflowPart {
 public:
  // startFamily, startKvr500: the family flag and its 48-bit group a model starts with (none for
  // a program that has just started).
  // The other parts are the model's, as is the editor whose definition a selection loads.
  ChipSelection(const WorkflowContext& context, ClickGuard& guard, ToolState& tool,
                ChipConnection& connection, ChipReadout& readout,
                editor::ConfigurationEditor& optionEditor, editor::Family startFamily,
                bool startKvr500);

  // Device > Select Device...: shows the selection window, or after a choice performs the
  // selection of selectedDeviceName.
  Outcome Selectdevice1Click();
  // The selection window's choice of a chip name.
  Outcome ChooseDevice(std::string_view name);
  // Whether the chip with this device ID is still the one the selection was made for.
  [[nodiscard]] bool CheckSameChip(std::string_view chipId);
  // A read an applied selection started; the first that did not read the chip is kept until
  // the next device selection.
  void KeepFailedRead(Outcome read);

  // The family flag in force and its 48-bit group.
  [[nodiscard]] editor::Family FamilyInForce() const { return family; }
  [[nodiscard]] bool InGroup48() const { return FKVR500; }
  [[nodiscard]] editor::FamilyChoice Choice() const {
    return {family, FKVR500, selectedDeviceName};
  }
  // The family table's row of the family in force; nullptr while no family flag is set.
  [[nodiscard]] const FamilyRow* Row() const;
  // The drivers' row of the family in force; only while a family flag is set.
  [[nodiscard]] const FamilyDriverRow& Drivers() const { return DriverRowOf(family); }
  // The last second pass loaded its definition: family flag, catalogue row and option list
  // belong to one chip. A pass that ended early leaves them mixed, and no chip is touched then.
  [[nodiscard]] bool Complete() const { return selectionComplete_; }
  // The device ID of the catalogue row in use, "0000" without one.
  [[nodiscard]] std::string CatalogueDeviceId() const;

  [[nodiscard]] const std::string& ChipDisplayName() const { return DisplayName; }
  [[nodiscard]] const std::string& ChipDeviceId() const { return chipDeviceId_; }
  [[nodiscard]] bool UsesNearestVersion() const { return nearestVersion_; }
  [[nodiscard]] const std::string& SelectedChip() const { return selectedChip_; }
  [[nodiscard]] const std::optional<Outcome>& FailedSelectionRead() const {
    return failedSelectionRead_;
  }
  [[nodiscard]] const std::string& SelectedFileName() const { return selectedFileName; }
  [[nodiscard]] const std::string& SelectedDeviceName() const { return selectedDeviceName; }
  [[nodiscard]] const std::string& CodeName() const { return FCodeName; }
  [[nodiscard]] const std::string& FileName() const { return FFileName; }
  [[nodiscard]] const std::string& RemovedPackage() const { return FRmPackageName; }
  [[nodiscard]] bool NoSupport() const { return FNoSupport; }

 private:
  void ClearFamilyFlags() { family = editor::Family::None; }
  // Prepares a second pass for another chip; the caller then runs Selectdevice1Click.
  void SwitchSelection(std::string_view name);

  Outcome SelectionPass();
  Ending SelectionFindsCatalogueRow();
  Ending SelectionToolSupportsChip();
  Ending SelectionIdentityAccepts();
  Outcome SelectionLoadDefinition();
  // The workflow ends and the selection window opens again; returns ending.
  Outcome Reopen(Outcome ending);
  // A warning refuses the chip, then Reopen.
  Outcome RefuseAndReopen(std::string_view warning);
  Outcome SwitchTo(std::string_view name);
  Outcome AskToSelect(std::string_view chip);
  // Reads the fuses of the selected family into the readout's 32 bits; the ending after
  // reporting a failing read.
  Ending ReadIdentityFuses(std::uint32_t& fuses);

  ToolState& tool_;
  ChipConnection& connection_;
  ChipReadout& readout_;
  editor::ConfigurationEditor& editor;
  devicedata::TDeviceDefinition& definition;

  editor::Family family = editor::Family::None;  // the family flag in force
  bool FKVR500 = false;
  std::string selectedDeviceName;
  std::string selectedFileName;  // the name chosen in the selection window
  bool FSkipSelection = false;
  std::string FCodeName;
  std::string DisplayName;
  bool FSwitch = false;
  bool FNoSupport = false;
  std::string FRmPackageName;
  std::string FFileName;
  std::string deviceId = "0000";  // the device ID the last pass read
  unsigned bestVersion = 0;
  PanelLayout panelLayout = PanelLayout::Normal;
  devicedata::TKSCCfgData FKSCCfgData;

  std::string chipDeviceId_ = "0000";  // the chip the last complete selection was made for
  bool nearestVersion_ = false;        // that selection uses the nearest catalogued version
  std::string selectedChip_;
  std::optional<Outcome> failedSelectionRead_;
  int switchDepth_ = 0;  // nested switches of one selection
  bool selectionComplete_ = false;
};

}  // namespace otpix::workflows
