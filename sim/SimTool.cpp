/*
 * Dispatches each output report of a simulated configuration tool to a command handler and frames
 * the result as a reply or an error report. Answer reads the header bytes after the report ID,
 * looks the command code up in a 256-entry table of member-function pointers built once, and lets
 * the handler fill the reply's data area. A null entry or a failed result goes to Refuse instead.
 * The handlers share the tool's state_ and the socketed chip, and SwitchDutPower keeps the chip's
 * power in step with the state's power flag.
 */
#include "sim/SimTool.h"

#include <utility>

#include "sim/ToolCodes.h"

namespace otpix::sim {

SimTool::SimTool(std::uint16_t productId, std::uint32_t firmwareVersion)
    : productId_(productId), firmware_(firmwareVersion) {}

SimTool::~SimTool() = default;

void SimTool::InsertChip(std::unique_ptr<SimChip> chip) {
  chip_ = std::move(chip);
  // A chip inserted while the supply is on is powered up at once; a null pointer just empties the
  // socket.
  if (chip_ && state_.dutPowered) chip_->PowerUp();
}

const std::array<SimTool::Handler, 256>& SimTool::Handlers() {
  // The lambda runs once and the table is shared by every tool; codes with no entry stay null,
  // which Answer turns into InvalidCommandCode.
  static const std::array<Handler, 256> handlers = [] {
    std::array<Handler, 256> table{};
    table[0x01] = &SimTool::SetIcType;
    table[0x02] = &SimTool::PowerOn;
    table[0x03] = &SimTool::PowerOff;
    table[0x04] = &SimTool::EnterTestMode;
    table[0x05] = &SimTool::SetupComms;
    table[0x06] = &SimTool::SetLevelShifter;
    table[0x07] = &SimTool::SetVoltage;
    table[0x08] = &SimTool::SetToolId;
    table[0x09] = &SimTool::GetVersion;
    table[0x0A] = &SimTool::CommsRead;
    table[0x0B] = &SimTool::CommsWrite;
    table[0x0C] = &SimTool::StartStreaming;
    table[0x0D] = &SimTool::StopStreaming;
    table[0x0E] = &SimTool::BurnPulse;
    table[0x0F] = &SimTool::ConfigI2c;
    table[0x10] = &SimTool::IoRead;
    table[0x11] = &SimTool::IoWrite;
    table[0x12] = &SimTool::I2cRead;
    table[0x13] = &SimTool::StopBit;
    table[0x14] = &SimTool::SetLongStreamingLength;
    table[0x15] = &SimTool::StartLongStreaming;
    table[0x16] = &SimTool::DetectRfModule;
    table[0x1A] = &SimTool::EventMode;
    table[0x1B] = &SimTool::Acknowledge;  // write into a streaming chip
    table[0x1C] = &SimTool::LongBufferBlock;
    table[0x1D] = &SimTool::LongBufferCommit;
    table[0x1E] = &SimTool::Acknowledge;  // read of the long buffer: no reply data
    table[0x1F] = &SimTool::ConfigBus;
    table[0x2E] = &SimTool::Acknowledge;  // tester time stamp
    table[0x2F] = &SimTool::InitTester;
    table[0x30] = &SimTool::WaitForRdy;
    table[0x40] = &SimTool::SwimChecksums;
    table[0x41] = &SimTool::SwimLoad;
    table[0x42] = &SimTool::SwimCommand;
    table[0x43] = &SimTool::SwimCommand;
    table[0x44] = &SimTool::WriteMemory;
    table[0x45] = &SimTool::ReadMemory;
    table[0x50] = &SimTool::SwimEntry;
    table[0x51] = &SimTool::SwimExit;
    table[0x53] = &SimTool::SwimConnect;
    table[0x54] = &SimTool::SwimCrc;
    table[0x81] = &SimTool::SelectDut;
    table[0x82] = &SimTool::SetRelaySelection;
    table[0x83] = &SimTool::SetRelays;
    table[0x84] = &SimTool::GetRelays;
    table[0xC1] = &SimTool::SetLed;
    table[0xC2] = &SimTool::Acknowledge;  // hardware self-check passes
    table[0xC3] = &SimTool::AddOnCheck;
    table[0xCF] = &SimTool::Acknowledge;  // tester date and time
    table[0xD1] = &SimTool::SetHaltCharge;
    table[0xD2] = &SimTool::StreamingControl;
    table[0xD3] = &SimTool::Acknowledge;  // long-term average of a channel
    table[0xD4] = &SimTool::Acknowledge;  // channel calibration
    table[0xFE] = &SimTool::SoftReset;
    table[0xFF] = &SimTool::Acknowledge;  // firmware-update mode is not simulated
    return table;
  }();
  return handlers;
}

void SimTool::Answer(std::span<const std::uint8_t> request, Report& reply) {
  // The reply starts zeroed, so bytes a handler leaves alone read as 0.
  reply.fill(0);
  // Byte 0 of the request is the report ID, so the tool header starts at byte 1 and the parameters
  // at DataOffset.
  const ToolRequest parsed{request[1], request[2], request[3], request.subspan(DataOffset)};
  const Handler handler = Handlers()[parsed.code];
  const toollink::ToolResult result =
      handler != nullptr ? (this->*handler)(parsed, std::span(reply).subspan(DataOffset))
                         : toollink::InvalidCommandCode;
  // A refusal throws away whatever the handler already wrote, because Refuse zeroes the report
  // again.
  if (!result.Ok()) {
    Refuse(request, result, reply);
    return;
  }
  // The high nibble holds the tool ID from SetToolId and the low bits the reply kind; for example,
  // tool ID 3 gives 0x30 | ReplyKind.
  reply[1] = static_cast<std::uint8_t>((toolId_ << 4) | ReplyKind);
  reply[2] = parsed.messageId;
}

void SimTool::Refuse(std::span<const std::uint8_t> request, toollink::ToolResult result,
                     Report& reply) const {
  reply.fill(0);
  reply[1] = static_cast<std::uint8_t>((toolId_ << 4) | ErrorKind);
  // An error report carries request byte 1 where a good reply carries the message ID.
  reply[2] = request[1];
  // The result code goes out big-endian in bytes 4 and 5, so 0x0203 becomes 0x02 then 0x03.
  reply[4] = static_cast<std::uint8_t>(result.Code() >> 8);
  reply[5] = static_cast<std::uint8_t>(result.Code());
}

toollink::ToolResult SimTool::Acknowledge(const ToolRequest&, std::span<std::uint8_t>) {
  return toollink::ResultOK;
}

ChipBus SimTool::ActiveBus() const {
  // Three comms types share the I2C bus, and any type not listed maps to None.
  switch (state_.commsType) {
    case wire::ctSPI:
      return ChipBus::Spi;
    case wire::ct420:
      return ChipBus::SingleWire420;
    case wire::ct412:
      return ChipBus::SingleWire412;
    case wire::ctI2C:
    case wire::ct448:
    case wire::ctI2CPolling:
      return ChipBus::I2c;
    default:
      return ChipBus::None;
  }
}

bool SimTool::I2cSelected() const {
  return ActiveBus() == ChipBus::I2c;
}

void SimTool::SwitchDutPower(bool on) {
  state_.dutPowered = on;
  // Switching off resets the streaming state, which ends any stream; the power flag changes even
  // when the socket is empty.
  if (!on) state_.streaming = StreamingState{};
  if (!chip_) return;
  if (on) {
    chip_->PowerUp();
  } else {
    chip_->PowerDown();
  }
}

}  // namespace otpix::sim
