#include <array>

#include "base/Text.h"
#include "toollink/ToolErrorText.h"
#include "toollink/ToolIdentity.h"
#include "toollink/ToolResults.h"
#include "workflows/MainWindowModel.h"
#include "workflows/WorkflowCodes.h"

namespace otpix::workflows {
namespace {

bool IsTransportFailure(toollink::ToolResult code) {
  return code == toollink::QueueNotFlushedCode || code == toollink::HardwareNotFoundCode ||
         code == toollink::TimeoutCode;
}

// One attempt of a search: a failing set-up ends the whole search (except in search C).
struct AttemptResult {
  toollink::ToolResult code;
  bool endsSearch = false;
};

}  // namespace

const FamilyRow* MainWindowModel::Row() const {
  return family == Family::None ? nullptr : &families::FamilyRowOf(family);
}

toollink::ToolResult MainWindowModel::ConnectToChip() {
  const FamilyRow* row = Row();
  if (row == nullptr) return toollink::NoChipFamilyCode;
  if (row->entry != TestModeEntry::Plain) return AddressSearch(row->entry);
  ChipDriver& driver = Component(Drivers().entryComponent);
  if (const toollink::ToolResult setup = driver.SetupCT(); !setup.Ok()) return setup;
  return driver.EnterTestMode(std::nullopt);
}

toollink::ToolResult MainWindowModel::AddressSearch(TestModeEntry search) {
  if (search == TestModeEntry::SearchB && !toolFlags.IsLargeTool())
    return toollink::LargeToolRequiredCode;
  ChipDriver& driver = Component(Drivers().entryComponent);
  if (search == TestModeEntry::SearchA) driver.SetICTypeIt500(Row()->it500Entry);
  const std::span<const std::string_view> addresses = Row()->addresses;
  toollink::ToolResult result;
  for (std::size_t attempt = 0; attempt < addresses.size();) {
    const bool remembered = !FSelectedAddress.empty();
    driver.SetI2CAddress(remembered ? std::string_view(FSelectedAddress) : addresses[attempt]);
    const AttemptResult outcome = [&]() -> AttemptResult {
      switch (search) {
        case TestModeEntry::SearchA: {
          static_cast<void>(driver.PowerOff());  // the entry below reports any tool fault
          if (const auto setup = driver.SetupCT(); !setup.Ok()) return {setup, true};
          return {driver.EnterTestMode(std::nullopt), false};
        }
        case TestModeEntry::SearchB: {
          // The chip must be unpowered for the entry; these results do not decide anything.
          static_cast<void>(ctx_.tool.PowerOffDUT());
          static_cast<void>(ctx_.tool.PowerOffPSU());
          std::uint8_t unused = 0;
          static_cast<void>(ctx_.tool.IORead(5, unused));
          if (const auto setup = driver.SetupCT(); !setup.Ok()) return {setup, true};
          return {driver.EnterTestMode(std::uint8_t{2}), false};
        }
        case TestModeEntry::SearchC:
          return {EnterRamTestMode(), false};
        default: {
          // A failed entry leaves the chip powered, and the tool refuses the next entry until
          // the supply is off, so every attempt starts unpowered as in search A.
          static_cast<void>(driver.PowerOff());  // the entry below reports any tool fault
          if (const auto setup = driver.SetupCT(); !setup.Ok()) return {setup, true};
          return {driver.EnterTestMode(std::nullopt), false};
        }
      }
    }();
    // No answer at all means the tool is gone, not that no chip sits at this address.
    if (outcome.endsSearch || IsTransportFailure(outcome.code)) return outcome.code;
    result = outcome.code;
    if (result.Ok()) {
      const std::string found = driver.GetI2CAddress();
      if (found != FSelectedAddress) {
        FSelectedAddress = found;
        Info(
            "I\xC2\xB2"
            "C Address : " +
            found + "H");
      }
      return toollink::ResultOK;
    }
    if (remembered) {
      FSelectedAddress.clear();
    } else {
      ++attempt;
    }
  }
  return result;
}

toollink::ToolResult MainWindowModel::ReadDeviceID(std::string& id) {
  id = "0000";
  const FamilyRow* row = Row();
  if (row == nullptr || !row->hasDeviceId) return toollink::ResultOK;
  std::uint16_t version = 0;
  if (const toollink::ToolResult result = Component(Drivers().component).GetVersion(version);
      !result.Ok()) {
    return result;
  }
  id = base::HexDigits(version, 4);
  return toollink::ResultOK;
}

bool MainWindowModel::CheckSameChip(std::string_view chipId) {
  const devicedata::TKSCCfgData& catalogue = FKSCCfgData;
  const int current = catalogue.FCfgIndex;
  const int found = catalogue.FindCatalogueRow(FCodeName, chipId);
  const bool inUse = current >= 0 && current < static_cast<int>(catalogue.DevIDs.size());
  const std::string_view usedId = inUse ? std::string_view(catalogue.DevIDs[current]) : "";
  // Later versions of the KSC528 chips that share the row of the first version.
  if ((usedId == "2E01" && chipId == "2E05") || (usedId == "271D" && chipId == "2721")) {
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
  if (ctx_.tool.ProductID() == toollink::UT540ProductID) Wait(30);
}

std::string MainWindowModel::ErrorText(toollink::ToolResult result) const {
  if (const auto own = WorkflowCodeText(result)) return std::string(*own);
  return toollink::GetToolErrorText(result.Code());
}

}  // namespace otpix::workflows
