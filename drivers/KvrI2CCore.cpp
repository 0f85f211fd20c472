/*
 * Implements the I2C core base that the concrete cores build on. Register reads use the tool's I2C
 * read into Buffer() and take the value from Clocked(0). Register writes, indirect writes and
 * fuse-bank reads use Transfer with byte lists. Pulse entry turns the stop bit off, calls EnterTM
 * and then checks the handshake register, and ExitPulseMode restores the stop bit before reading
 * that same register. FRes follows the result of ReadReg, EnterByPulses and ExitPulseMode.
 * Commands the driver frames itself build the request in Buffer() and take the reply in an array
 * created on first use.
 */
#include "drivers/KvrI2CCore.h"

#include <algorithm>

namespace otpix::drivers {

namespace {
constexpr std::uint8_t kHandshakeRegister = 0x0F;
constexpr std::uint8_t kFuseControlRegister = 0x0A;
constexpr std::uint8_t kFuseReadRegister = 0x0B;
// ReadBanksWith adds the bank index to these codes, so bank 2 writes 0x12 for a normal read and
// 0x92 for a margin read.
constexpr std::uint8_t kNormalReadCode = 0x10;
constexpr std::uint8_t kMarginReadCode = 0x90;
constexpr std::uint8_t kIndirectPrefix = 0xFC;
constexpr std::uint8_t kLTAWriteCommand = 0xD3;
constexpr std::uint8_t kATIChannelCommand = 0xD4;
constexpr std::uint8_t kPowerControlLine = 2;
constexpr std::uint8_t kExitStatusLine = 7;
}  // namespace

TCoreFields I2CCoreDefaults(TI2CType i2cType, std::uint8_t i2cAddress, TI2CPolling polling) {
  return {.FDUTVoltage = TDUTVoltage::dv3_3V,
          .FAdjustableVoltage = 5.0,
          .FLSVoltage = TVoltageFollow::vfVDDHI,
          .FCommsSpeed = TCommsSpeed::csFast,
          .FCommsType = TCommsType::ctI2C,
          .FUseAdjust = false,
          .FI2C = {i2cType, TPullUpResistors::prConnected, i2cAddress, TReadyPin::rpPin10,
                   TI2CStopCommand::scUseStop, polling}};
}

TKvrI2CCore::~TKvrI2CCore() = default;

// Both flags are cleared before it420 is returned, so only the next set-up announces it; the call
// after that gets OwnICType again.
TICType TKvrI2CCore::SetupICType() {
  if (!FSP2Channel && !F_1WireStr) return OwnICType();
  FSP2Channel = false;
  F_1WireStr = false;
  return TICType::it420;
}

ToolResult TKvrI2CCore::ReadReg(std::uint8_t Address, std::uint8_t& Data) {
  // Resetting FRes first means a successful read leaves no error from an earlier call.
  FRes = toollink::ResultOK;
  // Reads exactly one byte; the value is then taken from Clocked(0).
  const ToolResult result = Tool().I2CRead(Address, std::uint8_t{1}, Buffer());
  if (!result.Ok()) {
    FRes = result;
    return result;
  }
  Data = Clocked(0);
  return toollink::ResultOK;
}

ToolResult TKvrI2CCore::WriteReg(std::uint8_t Address, std::uint8_t Data) {
  // A register write is a two-byte transfer: the register address, then the value.
  return Transfer({Address, Data});
}

ToolResult TKvrI2CCore::GetVersion(std::uint16_t& ICVersion) {
  return ReadVersionRegisters(0x01, 0x00, ICVersion);
}

ToolResult TKvrI2CCore::ReadVersionRegisters(std::uint8_t highRegister, std::uint8_t lowRegister,
                                             std::uint16_t& ICVersion) {
  std::uint8_t value = 0;
  if (const auto result = ReadReg(highRegister, value); !result.Ok()) return result;
  ICVersion = value;
  if (const auto result = ReadReg(lowRegister, value); !result.Ok()) return result;
  // The high byte times 256 plus the low byte: high 0x12 and low 0x34 give 0x1234.
  ICVersion = static_cast<std::uint16_t>(ICVersion * 256 + value);
  return toollink::ResultOK;
}

ToolResult TKvrI2CCore::ReadBanksWith(std::span<std::uint8_t> banks, std::uint8_t readCode) {
  for (std::size_t bank = 0; bank < banks.size(); ++bank) {
    // Each bank takes three steps: write the read code plus the bank index to the control
    // register, select the read register with a one-byte transfer, then receive one byte. The
    // first failure returns at once, so earlier banks hold fresh values and later banks keep their
    // old ones.
    ToolResult result =
        Transfer({kFuseControlRegister, static_cast<std::uint8_t>(readCode + bank)});
    if (result.Ok()) result = Transfer({kFuseReadRegister});
    if (result.Ok()) result = Receive(1);
    if (!result.Ok()) return result;
    banks[bank] = Clocked(0);
  }
  return toollink::ResultOK;
}

ToolResult TKvrI2CCore::ReadBanks(std::span<std::uint8_t> banks) {
  return ReadBanksWith(banks, kNormalReadCode);
}

ToolResult TKvrI2CCore::VerifyBanks(std::span<std::uint8_t> banks) {
  return ReadBanksWith(banks, kMarginReadCode);
}

ToolResult TKvrI2CCore::CheckHandshake() {
  std::uint8_t answer = 0;
  if (const auto result = ReadReg(kHandshakeRegister, answer); !result.Ok()) return result;
  // A wrong answer becomes NoDebugModeCode, while a failed read passes on its own code, so the
  // caller can tell the two apart.
  return answer == kTestModeHandshake ? toollink::ResultOK : toollink::NoDebugModeCode;
}

ToolResult TKvrI2CCore::EnterByPulses(std::uint8_t startupPulseTimeLSB) {
  auto& tool = Tool();
  ToolResult result = tool.StopBitControl(TStopBitControl::sbOff);
  if (result.Ok()) result = tool.EnterTM(0x00, startupPulseTimeLSB, 0, 0, 0, 0, 0, 0);
  if (result.Ok()) result = CheckHandshake();
  // FRes is set on every path, including a handshake mismatch.
  FRes = result;
  return result;
}

ToolResult TKvrI2CCore::ExitPulseMode() {
  auto& tool = Tool();
  ToolResult result = tool.StopBitControl(TStopBitControl::sbRestore);
  // The stop condition is restored before this read, and the read runs only if the restore worked.
  if (result.Ok()) result = tool.I2CRead(kHandshakeRegister, std::uint8_t{1}, Buffer());
  if (result.Ok()) {
    std::uint8_t state = 0;
    // The result returned depends only on the restore and the register read.
    static_cast<void>(tool.IORead(kExitStatusLine, state));  // the line's state is not needed
  }
  FRes = result;
  return result;
}

ToolResult TKvrI2CCore::PowerOnWithIOLine() {
  auto& tool = Tool();
  // The line is written with 1 before power-on and with 2 after it. A failed power-on skips the
  // second write, so the line stays at 1.
  ToolResult result = tool.IOWrite(kPowerControlLine, 1);
  if (result.Ok()) result = tool.PowerOnDUT();
  if (result.Ok()) result = tool.IOWrite(kPowerControlLine, 2);
  return result;
}

ToolResult TKvrI2CCore::IndirectWrite(std::uint8_t Address, std::uint8_t Data) {
  // An indirect write is one transfer: prefix 0xFC, then the address and the data.
  return Transfer({kIndirectPrefix, Address, Data});
}

ToolResult TKvrI2CCore::UseStopCommand() {
  // Keeps the configured I2C type and changes only the stop command; the one-byte receive runs
  // only if that succeeds.
  ToolResult result = ConfigI2CWith(Fields().FI2C.I2CType, TI2CStopCommand::scUseStop);
  if (result.Ok()) result = Receive(1);
  return result;
}

ToolResult TKvrI2CCore::LTAWrite(std::uint8_t ChanNum, std::uint16_t LTAValue,
                                 std::uint8_t ChanNumIndex) {
  // LTAValue goes high byte first: 0x1234 sends 0x12 and then 0x34.
  return SendToolCommand(kLTAWriteCommand,
                         {ChanNum, static_cast<std::uint8_t>(LTAValue >> 8),
                          static_cast<std::uint8_t>(LTAValue & 0xFF), ChanNumIndex});
}

ToolResult TKvrI2CCore::ATIChannel(std::uint8_t ChanNum, std::uint8_t ChanNumIndex) {
  return SendToolCommand(kATIChannelCommand, {ChanNum, ChanNumIndex});
}

ToolResult TKvrI2CCore::SendToolCommand(std::uint8_t command,
                                        std::initializer_list<std::uint8_t> payload) {
  // The reply array is created once and reused by every later command.
  if (!FCommandReply) FCommandReply = std::make_unique<TKvrByteArray>();
  auto& request = Buffer();
  // Zeroing the whole report area stops bytes left in the shared buffer from showing after the
  // payload.
  std::fill_n(request.begin(), toollink::ReportDataBytes, std::uint8_t{0});
  // Command at index 2, payload length at 3, payload from 4 on: ATIChannel(5, 1) gives 0xD4, 2, 5,
  // 1.
  request[2] = command;
  request[3] = static_cast<std::uint8_t>(payload.size());
  std::copy(payload.begin(), payload.end(), request.begin() + 4);
  return Tool().SendReceive(request, *FCommandReply);
}

}  // namespace otpix::drivers
