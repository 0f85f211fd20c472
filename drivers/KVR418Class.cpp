/*
 * Drives the KVR418 core with exchanges whose replies are read from the clocked-back buffer.
 * Registers use a write or read command plus the address. The version is one answer byte, or two
 * version registers when that byte's top bit is set. Fuse banks are read through
 * ReadBanksByRegister with different control sequences for normal and margin reads. Each bank's
 * burn loads and starts it, then runs three pulses, and SendChecked requires every later command
 * to echo the one before it.
 */
#include "drivers/KVR418Class.h"

namespace otpix::drivers {

namespace {
constexpr std::uint8_t kWriteRegCommand = 0x40;
constexpr std::uint8_t kReadRegCommand = 0x30;
constexpr std::uint8_t kFuseControlRegister = 0x6C;
constexpr std::uint8_t kFuseDataRegister = 0x6D;
constexpr std::uint8_t kVersionHighRegister = 0x3B;
constexpr std::uint8_t kVersionLowRegister = 0x3C;
constexpr std::uint8_t kVersionCommand = 0xF0;
constexpr std::uint8_t kExitCommand = 0x70;
constexpr std::uint8_t kFuseLoadCommand = 0x60;
// First command of a bank's burn (bank number added); the commands after each pulse must
// clock back the command before them.
constexpr std::uint8_t kBurnStart = 0x20;

const TCoreSetupRules kRules{.toolReportsSelectedVoltage = true,
                             .configI2CForI2C = true,
                             .configI2CFor448 = false,
                             .fuseBanks = 4};

const TCoreFields kDefaults{
    .FDUTVoltage = TDUTVoltage::dv5V,
    .FAdjustableVoltage = 5.0,
    .FLSVoltage = TVoltageFollow::vfVDDHI,
    .FCommsSpeed = TCommsSpeed::csFast,
    .FCommsType = TCommsType::ctSPI,
    .FUseAdjust = false,
    .FI2C = {TI2CType::noRDY, TPullUpResistors::prConnected, 0x04, TReadyPin::rpPin10,
             TI2CStopCommand::scUseStop, TI2CPolling::ipPollingByAddress}};
}  // namespace

TKVR418Class::TKVR418Class() : TFuseBankForms(kRules, kDefaults) {}

ToolResult TKVR418Class::EnterTestMode() {
  ToolResult result = Tool().EnterTM(0x01, 0x0B, 0x01, 0x81, 0xFF, 9, 0, 4);
  if (result.Ok()) result = Receive(1);
  // The byte received after entry must equal kTestModeHandshake, otherwise an OK result becomes
  // NoDebugModeCode.
  if (result.Ok() && Clocked(0) != kTestModeHandshake) result = toollink::NoDebugModeCode;
  // The outcome is kept in FRes as well as returned.
  FRes = result;
  return result;
}

ToolResult TKVR418Class::SendExitCommand() {
  return Transfer({kExitCommand});
}

ToolResult TKVR418Class::ExitTestMode() {
  return SendExitCommand();
}

ToolResult TKVR418Class::WriteReg(std::uint8_t Address, std::uint8_t Data) {
  return Transfer({kWriteRegCommand, Address, Data});
}

ToolResult TKVR418Class::ReadReg(std::uint8_t Address, std::uint8_t& Data) {
  // The zero third byte is the slot in which the chip's answer is clocked back, which is why Data
  // comes from index 2. Data is assigned even when the transfer fails.
  const ToolResult result = Transfer({kReadRegCommand, Address, 0x00});
  // After a failed exchange the buffer still holds the command, whose third byte is 0.
  Data = Clocked(2);
  return result;
}

ToolResult TKVR418Class::GetVersion(std::uint16_t& ICVersion) {
  ICVersion = 0;
  ToolResult result = Transfer({kVersionCommand});
  // The chip answers in the next exchange, which sends back what the first one received.
  if (result.Ok()) result = TransferAgain(1);
  if (!result.Ok()) return result;
  const std::uint8_t answer = Clocked(0);
  ICVersion = answer;
  // An answer with bit 7 clear is the whole version, so 0x12 gives 0x0012. With bit 7 set, the
  // version registers replace it.
  if ((answer & 0x80) == 0) return toollink::ResultOK;
  std::uint8_t high = 0;
  std::uint8_t low = 0;
  result = ReadReg(kVersionHighRegister, high);
  if (result.Ok()) result = ReadReg(kVersionLowRegister, low);
  // High 0x01 and low 0x23 give 0x0123. Any failed register read resets ICVersion to 0, even
  // though the first answer was already stored.
  ICVersion = result.Ok() ? static_cast<std::uint16_t>(high << 8 | low) : 0;
  return result;
}

ToolResult TKVR418Class::ReadBanks(std::span<std::uint8_t> banks) {
  return ReadBanksByRegister(banks, kFuseControlRegister, kFuseDataRegister, {0x00, 0x10, 0x00});
}

ToolResult TKVR418Class::VerifyBanks(std::span<std::uint8_t> banks) {
  // The margin read differs from the normal read only in the control values handed to
  // ReadBanksByRegister.
  return ReadBanksByRegister(banks, kFuseControlRegister, kFuseDataRegister,
                             {0x00, 0x80, 0x90, 0x00});
}

ToolResult TKVR418Class::SendChecked(std::uint8_t command, std::uint8_t expectedEcho) {
  const ToolResult result = Transfer({command});
  if (!result.Ok()) return result;
  // A matching echo gives ResultOK and a different byte gives the write-error code. A failed
  // transfer returns its own result before the echo is looked at.
  return Clocked(0) == expectedEcho ? toollink::ResultOK : toollink::FusebankWriteErrorCode;
}

ToolResult TKVR418Class::WriteBanks(std::span<const std::uint8_t> banks, const TBurnValues& burn) {
  for (std::size_t bank = 0; bank < banks.size(); ++bank) {
    const auto i = static_cast<std::uint8_t>(bank);
    // The bank index is added to both commands, so bank 2 loads with 0x62 and starts with 0x22.
    // The loop stops at the first failing bank, leaving later banks unburned.
    ToolResult result = Transfer({static_cast<std::uint8_t>(kFuseLoadCommand + i), banks[bank]});
    if (result.Ok()) result = Transfer({static_cast<std::uint8_t>(kBurnStart + i)});
    if (result.Ok())
      result = BurnThreePulses(i, burn, [this](std::uint8_t command, std::uint8_t previous) {
        return SendChecked(command, previous);
      });
    if (!result.Ok()) return result;
  }
  return toollink::ResultOK;
}

}  // namespace otpix::drivers
