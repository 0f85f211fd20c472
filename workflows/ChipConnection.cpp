#include <array>

#include "base/Text.h"
#include "toollink/ToolErrorText.h"
#include "toollink/ToolResults.h"
#include "workflows/MainWindowModel.h"
#include "workflows/SelectionRules.h"
#include "workflows/WorkflowCodes.h"

namespace otpix::workflows {
namespace {

bool IsTransportFailure(std::uint16_t code) {
  return code == toollink::QueueNotFlushedCode || code == toollink::HardwareNotFoundCode ||
         code == toollink::TimeoutCode;
}

// One attempt of a search: a failing set-up ends the whole search (except in the RAM-program
// search).
struct AttemptResult {
  std::uint16_t code = 0;
  bool endsSearch = false;
};

}  // namespace

const FamilyRow* MainWindowModel::Row() const {
  return family == Family::None ? nullptr : &families::FamilyRowOf(family);
}

std::uint16_t MainWindowModel::ConnectToChip() {
  const FamilyRow* row = Row();
  if (row == nullptr) return kNoChipFamilyCode;
  if (row->entry != TestModeEntry::Plain) return AddressSearch(row->entry);
  ChipDriver& driver = Component(Drivers().entryComponent);
  if (const std::uint16_t setup = driver.SetupCT(); setup != 0) return setup;
  return driver.EnterTestMode(std::nullopt);
}

std::uint16_t MainWindowModel::AddressSearch(TestModeEntry search) {
  if (search == TestModeEntry::AddressSearchSuppliesOff && !toolFlags.IsLargeTool())
    return kLargeToolRequiredCode;
  ChipDriver& driver = Component(Drivers().entryComponent);
  if (search == TestModeEntry::AddressSearchSettingEntryKind)
    driver.SetICTypeIt500(Row()->it500Entry);
  const std::span<const std::string_view> addresses = Row()->addresses;
  std::uint16_t result = 0;
  for (std::size_t attempt = 0; attempt < addresses.size();) {
    const bool remembered = !FSelectedAddress.empty();
    driver.SetI2CAddress(remembered ? std::string_view(FSelectedAddress) : addresses[attempt]);
    const AttemptResult outcome = [&]() -> AttemptResult {
      switch (search) {
        case TestModeEntry::AddressSearchSuppliesOff: {
          // The chip must be unpowered for the entry; these results do not decide anything.
          static_cast<void>(ctx_.tool.PowerOffDUT());
          static_cast<void>(ctx_.tool.PowerOffPSU());
          std::uint8_t unused = 0;
          static_cast<void>(ctx_.tool.IORead(5, unused));
          if (const auto setup = driver.SetupCT(); setup != 0) return {setup, true};
          return {driver.EnterTestMode(std::uint8_t{2}), false};
        }
        case TestModeEntry::AddressSearchRamProgram:
          return {EnterRamTestMode(), false};
        default: {  // unpowered, with or without the entry kind set above
          // A failed entry leaves the chip powered, and the tool refuses the next entry until
          // the supply is off, so every attempt starts unpowered.
          static_cast<void>(driver.PowerOff());  // the entry below reports any tool fault
          if (const auto setup = driver.SetupCT(); setup != 0) return {setup, true};
          return {driver.EnterTestMode(std::nullopt), false};
        }
      }
    }();
    // No answer at all means the tool is gone, not that no chip sits at this address.
    if (outcome.endsSearch || IsTransportFailure(outcome.code)) return outcome.code;
    result = outcome.code;
    if (result == 0) {
      const std::string found = driver.GetI2CAddress();
      if (found != FSelectedAddress) {
        FSelectedAddress = found;
        Info(
            "I\xC2\xB2"
            "C Address : " +
            found + "H");
      }
      return 0;
    }
    if (remembered) {
      FSelectedAddress.clear();
    } else {
      ++attempt;
    }
  }
  return result;
}

std::uint16_t MainWindowModel::ReadDeviceID(std::string& id) {
  id = "0000";
  const FamilyRow* row = Row();
  if (row == nullptr || !row->hasDeviceId) return 0;
  std::uint16_t version = 0;
  if (const std::uint16_t result = Component(Drivers().component).GetVersion(version);
      result != 0) {
    return result;
  }
  id = base::HexDigits(version, 4);
  return 0;
}

bool MainWindowModel::CheckSameChip(std::string_view chipId) {
  const devicedata::TKSCCfgData& catalogue = FKSCCfgData;
  const int current = catalogue.FCfgIndex;
  const int found = catalogue.FindCatalogueRow(FCodeName, chipId);
  const bool inUse = current >= 0 && current < static_cast<int>(catalogue.DevIDs.size());
  const std::string_view usedId = inUse ? std::string_view(catalogue.DevIDs[current]) : "";
  // A later version of the chip that uses the catalogue row of the first.
  if (Row() != nullptr && SharesCatalogueRow(*Row(), usedId, chipId)) {
    if (found >= 0) FKSCCfgData.FCfgIndex = found;
    return true;
  }
  // The chip a selection with the nearest catalogued version was made for has no row of its own.
  if (nearestVersion_ && chipId == chipDeviceId_) return true;
  return found >= 0 && found == current;
}

void MainWindowModel::ReportFailure(std::string_view text, bool redLed) {
  Error("");
  Error(text);
  Error("");
  if (redLed && FIsProgramming && toolFlags.IsUT530Family()) {
    static_cast<void>(ctx_.tool.SetLED(toollink::TLedColor::lc530Red));  // the light is a hint only
  }
  FIsProgramming = false;
}

void MainWindowModel::SwitchChipOff() {
  static_cast<void>(ctx_.tool.PowerOffDUT());  // nothing follows that could use the result
}

void MainWindowModel::SwitchChipOffAndSettle() {
  SwitchChipOff();
  if (const families::ToolModelRow* tool = families::FindToolModel(ctx_.tool.ProductID())) {
    if (tool->chipOffSettleMs > 0) Wait(tool->chipOffSettleMs);
  }
}

std::string MainWindowModel::ErrorText(std::uint16_t code) const {
  if (const auto own = WorkflowCodeText(code)) return std::string(*own);
  return toollink::GetToolErrorText(code);
}

}  // namespace otpix::workflows
