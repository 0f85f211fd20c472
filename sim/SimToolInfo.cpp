// Tool information, indicators, I/O lines and relays.
#include "sim/SimTool.h"
#include "sim/ToolCodes.h"

namespace otpix::sim {
namespace {

// These codes are used in refusals and match the dispatch-table entries.
constexpr std::uint8_t kLed = 0xC1, kHalt = 0xD1, kIoRead = 0x10, kIoWrite = 0x11, kDut = 0x81,
                       kRelaySelection = 0x82, kSetRelays = 0x83, kGetRelays = 0x84;
// These are the build and release bytes that GetVersion reports.
constexpr std::uint8_t FirmwareBuild = 1;
constexpr std::uint8_t FirmwareRelease = 0;
// I/O lines are numbered from 1 to IoLines.
constexpr std::uint8_t IoLines = 8;
// Relay banks are indexed from 0 to RelayBanks - 1.
constexpr std::uint8_t RelayBanks = 4;

void PutWord(std::span<std::uint8_t> at, std::uint16_t value) {
  // The value goes out big-endian, so 0x1234 is sent as 0x12 then 0x34.
  at[0] = static_cast<std::uint8_t>(value >> 8);
  at[1] = static_cast<std::uint8_t>(value);
}

}  // namespace

toollink::ToolResult SimTool::GetVersion(const ToolRequest&, std::span<std::uint8_t> reply) {
  // The firmware version is split into a high word and a low word; for example, 0x00020005 gives
  // 00 02 00 05.
  PutWord(reply.subspan(0), static_cast<std::uint16_t>(firmware_ >> 16));
  PutWord(reply.subspan(2), static_cast<std::uint16_t>(firmware_));
  reply[4] = FirmwareBuild;
  reply[5] = FirmwareRelease;
  PutWord(reply.subspan(6), productId_);  // what a tester reports as its product number
  PutWord(reply.subspan(8), 0);           // tester number
  reply[10] = state_.testerInitialised ? 1 : 0;
  return toollink::ResultOK;
}

toollink::ToolResult SimTool::AddOnCheck(const ToolRequest&, std::span<std::uint8_t> reply) {
  reply[0] = 0;  // no add-on board
  return toollink::ResultOK;
}

toollink::ToolResult SimTool::SetLed(const ToolRequest& r, std::span<std::uint8_t>) {
  if (r.length != 1) return InvalidParameter(kLed);
  // Only colours 0 to 3 are accepted.
  if (r.parameters[0] > 3) return Refusal(kLed, 0x01);
  state_.ledColour = r.parameters[0];
  return toollink::ResultOK;
}

toollink::ToolResult SimTool::SetHaltCharge(const ToolRequest& r, std::span<std::uint8_t>) {
  // Only 0 and 1 are accepted, and 1 sets the flag.
  if (r.length != 1 || r.parameters[0] > 1) return InvalidParameter(kHalt);
  state_.haltCharge = r.parameters[0] == 1;
  return toollink::ResultOK;
}

toollink::ToolResult SimTool::DetectRfModule(const ToolRequest&, std::span<std::uint8_t> reply) {
  reply[0] = 0;  // no RF module fitted
  return toollink::ResultOK;
}

toollink::ToolResult SimTool::IoRead(const ToolRequest& r, std::span<std::uint8_t> reply) {
  if (r.length != 1) return InvalidParameter(kIoRead);
  const std::uint8_t line = r.parameters[0];
  if (line < 1 || line > IoLines) return Refusal(kIoRead, 0x01);
  reply[0] = state_.ioLines[line];
  return toollink::ResultOK;
}

toollink::ToolResult SimTool::IoWrite(const ToolRequest& r, std::span<std::uint8_t>) {
  if (r.length != 2) return InvalidParameter(kIoWrite);
  const std::uint8_t line = r.parameters[0];
  const std::uint8_t level = r.parameters[1];
  if (line < 1 || line > IoLines) return Refusal(kIoWrite, 0x01);
  // Only levels 1 and 2 are accepted.
  if (level != 1 && level != 2) return Refusal(kIoWrite, 0x03);
  state_.ioLines[line] = level;
  return toollink::ResultOK;
}

toollink::ToolResult SimTool::SelectDut(const ToolRequest& r, std::span<std::uint8_t>) {
  if (r.length != 1) return InvalidParameter(kDut);
  // Only values 0 to 4 are accepted.
  if (r.parameters[0] > 4) return Refusal(kDut, 0x01);
  state_.selectedDut = r.parameters[0];
  return toollink::ResultOK;
}

toollink::ToolResult SimTool::SetRelaySelection(const ToolRequest& r, std::span<std::uint8_t>) {
  if (r.length != 2) return InvalidParameter(kRelaySelection);
  // The two bytes are stored as one big-endian word, with no range check.
  state_.relaySelection = static_cast<std::uint16_t>((r.parameters[0] << 8) | r.parameters[1]);
  return toollink::ResultOK;
}

toollink::ToolResult SimTool::SetRelays(const ToolRequest& r, std::span<std::uint8_t>) {
  if (r.length != 3) return InvalidParameter(kSetRelays);
  // The bank index comes first, then a big-endian word; for example, 02 00 05 sets bank 2 to
  // 0x0005.
  if (r.parameters[0] >= RelayBanks) return Refusal(kSetRelays, 0x01);
  state_.relays[r.parameters[0]] =
      static_cast<std::uint16_t>((r.parameters[1] << 8) | r.parameters[2]);
  return toollink::ResultOK;
}

toollink::ToolResult SimTool::GetRelays(const ToolRequest& r, std::span<std::uint8_t> reply) {
  if (r.length != 1) return InvalidParameter(kGetRelays);
  if (r.parameters[0] >= RelayBanks) return Refusal(kGetRelays, 0x01);
  // The reply's first two bytes carry the bank's word as SetRelays stored it.
  PutWord(reply, state_.relays[r.parameters[0]]);
  return toollink::ResultOK;
}

}  // namespace otpix::sim
