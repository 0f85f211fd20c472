// Tool memory on the fly, SWIM programming of second-source chips and the tester set-up.
#include "sim/SimTool.h"
#include "sim/ToolCodes.h"

namespace otpix::sim {
namespace {

// These codes are used in refusals and match the dispatch-table entries.
constexpr std::uint8_t kReadMemory = 0x45, kLoad = 0x41, kExit = 0x51, kTester = 0x2F;
// SWIM commands outside a session: nothing is connected.
constexpr toollink::ToolResult NoSwimDevice = Refusal(0x53, 0x01);
constexpr std::uint8_t SwimDevice = 1;  // the device code a connected SWIM chip reports

std::uint32_t Address24(std::span<const std::uint8_t> bytes) {
  // The three bytes are big-endian, so 0x01 0x20 0x00 gives 0x012000.
  return (bytes[0] << 16) | (bytes[1] << 8) | bytes[2];
}

}  // namespace

toollink::ToolResult SimTool::WriteMemory(const ToolRequest& r, std::span<std::uint8_t>) {
  // The parameters are a count, a 24-bit address and then the data; the count may not exceed the
  // bytes after the address. Only written addresses are stored.
  const std::uint8_t count = r.parameters[0];
  const std::uint32_t address = Address24(r.parameters.subspan(1));
  const auto data = r.parameters.subspan(4);
  if (count > data.size()) return InvalidParameter(0x44);
  for (std::uint8_t i = 0; i < count; ++i) state_.memory[address + i] = data[i];
  return toollink::ResultOK;
}

toollink::ToolResult SimTool::ReadMemory(const ToolRequest& r, std::span<std::uint8_t> reply) {
  const std::uint8_t count = r.parameters[0];
  const std::uint32_t address = Address24(r.parameters.subspan(1));
  // The count is limited to the reply's data area, and addresses never written read as 0.
  if (count > reply.size()) return InvalidParameter(kReadMemory);
  for (std::uint8_t i = 0; i < count; ++i) {
    const auto found = state_.memory.find(address + i);
    reply[i] = found == state_.memory.end() ? 0 : found->second;
  }
  return toollink::ResultOK;
}

toollink::ToolResult SimTool::SwimEntry(const ToolRequest&, std::span<std::uint8_t>) {
  // Entering a session keeps whatever swimFlash already holds; only SoftReset clears it here.
  state_.swimSession = true;
  return toollink::ResultOK;
}

toollink::ToolResult SimTool::SwimCommand(const ToolRequest&, std::span<std::uint8_t>) {
  return state_.swimSession ? toollink::ResultOK : NoSwimDevice;
}

toollink::ToolResult SimTool::SwimConnect(const ToolRequest&, std::span<std::uint8_t> reply) {
  if (!state_.swimSession) return NoSwimDevice;
  reply[0] = SwimDevice;
  return toollink::ResultOK;
}

toollink::ToolResult SimTool::SwimLoad(const ToolRequest& r, std::span<std::uint8_t>) {
  if (!state_.swimSession) return NoSwimDevice;
  // The length counts the two address bytes plus the data, so length 6 loads 4 bytes; the target
  // address wraps at 16 bits.
  if (r.length < 2 || r.length - 2u > r.parameters.size() - 2) return InvalidParameter(kLoad);
  const auto address = static_cast<std::uint16_t>((r.parameters[0] << 8) | r.parameters[1]);
  for (unsigned i = 0; i + 2u < r.length; ++i)
    state_.swimFlash[static_cast<std::uint16_t>(address + i)] = r.parameters[2 + i];
  return toollink::ResultOK;
}

std::uint16_t SimTool::Checksum() const {
  // This is a 16-bit sum of every loaded byte that wraps on overflow; for example, 0xFF plus 0x02
  // gives 0x0101.
  std::uint16_t sum = 0;
  for (const auto& [address, value] : state_.swimFlash)
    sum = static_cast<std::uint16_t>(sum + value);
  return sum;
}

toollink::ToolResult SimTool::SwimChecksums(const ToolRequest&, std::span<std::uint8_t> reply) {
  if (!state_.swimSession) return NoSwimDevice;
  // The checksum goes out big-endian in the first two data bytes.
  reply[0] = static_cast<std::uint8_t>(Checksum() >> 8);
  reply[1] = static_cast<std::uint8_t>(Checksum());
  return toollink::ResultOK;  // bytes 6-7: the simulated SWIM chip has no EEPROM, its checksum is 0
}

toollink::ToolResult SimTool::SwimExit(const ToolRequest& r, std::span<std::uint8_t> reply) {
  if (!state_.swimSession) return Refusal(kExit, 0x02);
  // The checksums are sent before the flag is cleared, because SwimChecksums refuses outside a
  // session.
  const toollink::ToolResult result = SwimChecksums(r, reply);
  state_.swimSession = false;
  return result;
}

toollink::ToolResult SimTool::SwimCrc(const ToolRequest&, std::span<std::uint8_t> reply) {
  if (!state_.swimSession) return NoSwimDevice;
  std::uint16_t crc = 0xFFFF;  // CRC-16/CCITT-FALSE over the programmed bytes
  for (const auto& [address, value] : state_.swimFlash) {
    // Each byte enters at the top, is shifted out MSB first, and feeds polynomial 0x1021 back in
    // whenever a set bit leaves.
    crc ^= static_cast<std::uint16_t>(value << 8);
    for (int bit = 0; bit < 8; ++bit)
      crc = static_cast<std::uint16_t>((crc & 0x8000) != 0 ? (crc << 1) ^ 0x1021 : crc << 1);
  }
  reply[0] = static_cast<std::uint8_t>(crc >> 8);
  reply[1] = static_cast<std::uint8_t>(crc);
  return toollink::ResultOK;
}

toollink::ToolResult SimTool::InitTester(const ToolRequest& r, std::span<std::uint8_t>) {
  if (r.length != 0 && r.length != 8) return InvalidParameter(kTester);
  // Length 8 marks the tester initialised and length 0 clears the mark; GetVersion reports it in
  // byte 10.
  state_.testerInitialised = r.length == 8;
  return toollink::ResultOK;
}

}  // namespace otpix::sim
