#pragma once

#include <cstdint>
#include <string>

#include "devicedata/RamImage.h"
#include "workflows/FamilyDrivers.h"
#include "workflows/ToolModel.h"
#include "workflows/WorkflowPart.h"

namespace otpix::workflows {

// Puts the chip of a family into test mode and reads its device ID: the address searches, which
// remember the address they found, and the download of the RAM program that some chips enter
// test mode through.
class ChipConnection : private WorkflowPart {
 public:
  // tool: the accepted tool model; rememberedAddress: where the first search looks first (none
  // for a program that has just started).
  ChipConnection(const WorkflowContext& context, ClickGuard& guard, const ToolModelFlags& tool,
                 std::string rememberedAddress);

  // Puts the chip of the family into test mode (address searches included).
  toollink::ToolResult ConnectToChip(Family family);
  // Reads the chip's version word as four hex digits into deviceId ("0000" when not read).
  toollink::ToolResult ReadDeviceID(Family family, std::string& deviceId);
  toollink::ToolResult EnterRamTestMode();
  // The RAM program that EnterRamTestMode downloads.
  void LoadRamProgram();
  // The chip address the last address search found; empty when none is remembered.
  [[nodiscard]] const std::string& SelectedAddress() const { return FSelectedAddress; }

 private:
  toollink::ToolResult AddressSearch(const FamilyRow& row, ChipDriver& driver);

  const ToolModelFlags& toolFlags;
  std::string FSelectedAddress;
  devicedata::RamImage HexFile{};
};

}  // namespace otpix::workflows
