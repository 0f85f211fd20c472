#include "workflows/ChipConnection.h"

#include <array>
#include <utility>

#include "base/Text.h"
#include "toollink/ToolErrorText.h"
#include "toollink/ToolIdentity.h"
#include "toollink/ToolResults.h"
#include "workflows/WorkflowCodes.h"

namespace otpix::workflows {
namespace {

bool IsTransportFailure(toollink::ToolResult code) {
  return code == toollink::QueueNotFlushedCode || code == toollink::HardwareNotFoundCode ||
         code == toollink::TimeoutCode;
}

// One attempt of a search: a failing set-up ends the whole search (except in the RAM-program
// search).
struct AttemptResult {
  toollink::ToolResult code;
  bool endsSearch = false;
};

}  // namespace

ChipConnection::ChipConnection(const WorkflowContext& context, ClickGuard& guard,
                               const ToolModelFlags& tool, std::string rememberedAddress)
    : WorkflowPart(context, guard),
      toolFlags(tool),
      FSelectedAddress(std::move(rememberedAddress)) {}

void ChipConnection::LoadRamProgram() {
  static_cast<void>(devicedata::LoadRamImage(HexFile, 0));  // checked at build
}

toollink::ToolResult ChipConnection::ConnectToChip(Family family) {
  if (family == Family::None) return toollink::NoChipFamilyCode;
  const FamilyRow& row = families::FamilyRowOf(family);
  ChipDriver& driver = Component(DriverRowOf(family).entryComponent);
  if (row.entry != TestModeEntry::Plain) return AddressSearch(row, driver);
  if (const toollink::ToolResult setup = driver.SetupCT(); !setup.Ok()) return setup;
  return driver.EnterTestMode(std::nullopt);
}

toollink::ToolResult ChipConnection::AddressSearch(const FamilyRow& row, ChipDriver& driver) {
  const TestModeEntry search = row.entry;
  if (search == TestModeEntry::AddressSearchSuppliesOff && !toolFlags.IsLargeTool())
    return toollink::LargeToolRequiredCode;
  if (search == TestModeEntry::AddressSearchSettingEntryKind) driver.SetICTypeIt500(row.it500Entry);
  const std::span<const std::string_view> addresses = row.addresses;
  toollink::ToolResult result;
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
          if (const auto setup = driver.SetupCT(); !setup.Ok()) return {setup, true};
          return {driver.EnterTestMode(std::uint8_t{2}), false};
        }
        case TestModeEntry::AddressSearchRamProgram:
          return {EnterRamTestMode(), false};
        default: {  // unpowered, with or without the entry kind set above
          // A failed entry leaves the chip powered, and the tool refuses the next entry until
          // the supply is off, so every attempt starts unpowered.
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

toollink::ToolResult ChipConnection::ReadDeviceID(Family family, std::string& id) {
  id = "0000";
  if (family == Family::None || !families::FamilyRowOf(family).hasDeviceId)
    return toollink::ResultOK;
  std::uint16_t version = 0;
  if (const toollink::ToolResult result =
          Component(DriverRowOf(family).component).GetVersion(version);
      !result.Ok()) {
    return result;
  }
  id = base::HexDigits(version, 4);
  return toollink::ResultOK;
}

}  // namespace otpix::workflows
