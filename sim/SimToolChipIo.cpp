// Test-mode entry, chip I/O, burn pulses and the buffered write.
#include <algorithm>
#include <array>

#include "sim/SimTool.h"
#include "sim/ToolCodes.h"

namespace otpix::sim {
namespace {

// These codes are used in refusals, and each matches the handler's entry in the dispatch table.
constexpr std::uint8_t kEnter = 0x04, kRead = 0x0A, kWrite = 0x0B, kBurn = 0x0E, kI2cRead = 0x12,
                       kCommit = 0x1D;
// CommsWrite takes its byte count from the length byte and refuses anything larger than this.
constexpr std::size_t MaxWriteChunk = 32;
// Each long-buffer block fills this many bytes, and a block's index times this gives its offset.
constexpr std::size_t BlockBytes = 32;

bool InRange(std::uint8_t value, std::uint8_t low, std::uint8_t high) {
  return value >= low && value <= high;
}

}  // namespace

toollink::ToolResult SimTool::EnterTestMode(const ToolRequest& r, std::span<std::uint8_t>) {
  // Length 8 is the pulse entry with eight pulse-shape bytes, and length 2 is the I2C-command
  // entry with a two-byte command. Both need an IC type and an unpowered chip, because entry
  // itself switches the power on.
  if (r.length != 8 && r.length != 2) return InvalidParameter(kEnter);
  if (state_.icType == 0) return Refusal(kEnter, 0x04);
  if (state_.dutPowered) return Refusal(kEnter, 0x03);
  const auto p = r.parameters;
  if (r.length == 2) {
    // The I2C-command entry: power up, then write the entry register at the chip's address.
    if (state_.icType != wire::it445 && state_.icType != wire::it500) return Refusal(kEnter, 0x04);
    // The I2C entry needs an I2C comms type and ConfigI2c first, since the chip's address comes
    // from those settings.
    if (!I2cSelected() || !state_.i2c.configured) return InvalidParameter(kEnter);
    // Power stays on if the write below fails, so a retry is refused until PowerOff.
    SwitchDutPower(true);
    const std::array<std::uint8_t, 2> command{p[0], p[1]};
    if (!chip_ || !chip_->I2cWrite(state_.i2c.address, command)) return Refusal(kEnter, 0x05);
    return toollink::ResultOK;
  }
  SwitchDutPower(true);
  if (chip_) {
    // The parameters hold two big-endian words and then four single bytes; for example, 0x01 0x2C
    // gives a first word of 300.
    chip_->ApplyEntryPulses(EntryPulses{static_cast<std::uint16_t>((p[0] << 8) | p[1]),
                                        static_cast<std::uint16_t>((p[2] << 8) | p[3]), p[4], p[5],
                                        p[6], p[7]});
  }
  return toollink::ResultOK;
}

toollink::ToolResult SimTool::CommsRead(const ToolRequest& r, std::span<std::uint8_t> reply) {
  if (r.length != 1) return InvalidParameter(kRead);
  if (state_.commsType == 0) return Refusal(kRead, 0x01);
  // The single parameter is the number of bytes to read into the reply, up to MaxDataBytes.
  const std::size_t size = r.parameters[0];
  if (size > MaxDataBytes) return Refusal(kRead, 0x02);
  const auto data = reply.first(size);
  const ChipBus bus = ActiveBus();
  // With no chip, or with a chip on another bus, SPI still succeeds with all bytes 0xFF, while
  // every other bus refuses with 0x03.
  if (!chip_ || chip_->Bus() != bus) {
    if (bus != ChipBus::Spi) return Refusal(kRead, 0x03);
    std::ranges::fill(data, 0xFF);  // nothing drives the data line
    return toollink::ResultOK;
  }
  switch (bus) {
    case ChipBus::Spi:
      // SPI is full duplex, so each byte read is clocked out by sending 0xFF.
      for (std::uint8_t& byte : data) byte = chip_->SpiTransfer(0xFF);
      return toollink::ResultOK;
    case ChipBus::I2c:
      return chip_->I2cRead(state_.i2c.address, data) ? toollink::ResultOK : Refusal(kRead, 0x03);
    default:
      // The single-wire buses, and any bus not named above, read through WireRead.
      return chip_->WireRead(data) == WireStatus::Ok ? toollink::ResultOK : Refusal(kRead, 0x03);
  }
}

toollink::ToolResult SimTool::CommsWrite(const ToolRequest& r, std::span<std::uint8_t> reply) {
  const std::size_t size = r.length;
  // The size check comes before the comms check, so an oversized write to an unconfigured tool
  // gets 0x02 rather than 0x01.
  if (size > MaxWriteChunk) return Refusal(kWrite, 0x02);
  if (state_.commsType == 0) return Refusal(kWrite, 0x01);
  const auto sent = r.parameters.first(size);
  const auto answer = reply.first(size);
  // The reply carries as many bytes as were sent: on SPI what the chip clocked back, on the
  // other buses the bytes as they went out.
  std::ranges::copy(sent, answer.begin());
  const ChipBus bus = ActiveBus();
  const bool chipListens = chip_ && chip_->Bus() == bus;
  switch (bus) {
    case ChipBus::Spi:
      for (std::size_t i = 0; i < size; ++i)
        answer[i] = chipListens ? chip_->SpiTransfer(sent[i]) : 0xFF;
      return toollink::ResultOK;
    case ChipBus::I2c:
      return chipListens && chip_->I2cWrite(state_.i2c.address, sent) ? toollink::ResultOK
                                                                      : Refusal(kWrite, 0x03);
    case ChipBus::SingleWire420:
    case ChipBus::SingleWire412: {
      if (!chipListens)
        return bus == ChipBus::SingleWire420 ? toollink::ResultOK : Refusal(kWrite, 0x03);
      const WireStatus status = chip_->WireWrite(sent);
      // WrongTestState gets its own refusal code, and every other failure shares 0x03.
      if (status == WireStatus::WrongTestState) return Refusal(kWrite, 0x04);
      return status == WireStatus::Ok ? toollink::ResultOK : Refusal(kWrite, 0x03);
    }
    case ChipBus::None:
      return Refusal(kWrite, 0x03);
  }
  // This is reached only for a bus value outside the cases listed above.
  return toollink::ResultOK;
}

toollink::ToolResult SimTool::I2cRead(const ToolRequest& r, std::span<std::uint8_t> reply) {
  // The length byte counts the register-address bytes; the byte after them is the read size.
  const std::size_t addressBytes = r.length;
  if (addressBytes < 1 || addressBytes > 2) return InvalidParameter(kI2cRead);
  if (!I2cSelected()) return Refusal(kI2cRead, 0x01);
  // For example, length 2 with parameters 0x12 0x34 0x08 writes register address 0x1234 and then
  // reads 8 bytes.
  const std::size_t size = r.parameters[addressBytes];
  if (size > MaxDataBytes) return Refusal(kI2cRead, 0x02);
  // The register address is written first, and the read runs only if that write is acknowledged; a
  // failure in either step refuses with 0x03.
  const bool acknowledged = chip_ &&
                            chip_->I2cWrite(state_.i2c.address, r.parameters.first(addressBytes)) &&
                            chip_->I2cRead(state_.i2c.address, reply.first(size));
  return acknowledged ? toollink::ResultOK : Refusal(kI2cRead, 0x03);
}

toollink::ToolResult SimTool::BurnPulse(const ToolRequest& r, std::span<std::uint8_t>) {
  if (r.length != 4) return InvalidParameter(kBurn);
  const auto p = r.parameters;  // voltage, time, pin, VDD state
  // The parameters are checked in order, so the first bad one decides the refusal code; power is
  // checked only after all four pass.
  if (!InRange(p[0], 1, 15)) return Refusal(kBurn, 0x01);
  if (!InRange(p[1], 1, 100)) return Refusal(kBurn, 0x02);
  if (!InRange(p[2], 1, 3)) return Refusal(kBurn, 0x03);
  if (!InRange(p[3], 1, 2)) return Refusal(kBurn, 0x04);
  if (!state_.dutPowered) return Refusal(kBurn, 0x05);
  // With an empty socket, the pulse is accepted and has no effect.
  if (chip_) chip_->BurnPulse();
  return toollink::ResultOK;
}

toollink::ToolResult SimTool::LongBufferBlock(const ToolRequest& r, std::span<std::uint8_t>) {
  // The length byte is the block index, so block 3 fills bytes 96 to 127; blocks can arrive in any
  // order before the commit.
  const std::size_t offset = std::size_t{r.length} * BlockBytes;
  std::copy_n(r.parameters.begin(), BlockBytes, state_.longBuffer.begin() + offset);
  return toollink::ResultOK;
}

toollink::ToolResult SimTool::LongBufferCommit(const ToolRequest& r, std::span<std::uint8_t>) {
  const auto p = r.parameters;
  const std::uint8_t addressSize = p[0];
  // The parameters are the address size, the high and low address bytes, and a big-endian byte
  // count; for example, 01 00 10 00 40 writes 64 buffered bytes to register 0x10.
  const std::size_t size = (p[3] << 8) | p[4];
  if (r.length != 5 || addressSize < 1 || addressSize > 2 || size < 1 ||
      size > state_.longBuffer.size() || !I2cSelected())
    return InvalidParameter(kCommit);
  // One I2C write: the register address (its low byte, or both bytes), then the data.
  std::vector<std::uint8_t> transfer;
  transfer.reserve(addressSize + size);
  // With a one-byte address, only p[2] is sent and p[1] is left out.
  if (addressSize == 2) transfer.push_back(p[1]);
  transfer.push_back(p[2]);
  transfer.insert(transfer.end(), state_.longBuffer.begin(), state_.longBuffer.begin() + size);
  return chip_ && chip_->I2cWrite(state_.i2c.address, transfer) ? toollink::ResultOK
                                                                : Refusal(kCommit, 0x03);
}

}  // namespace otpix::sim
