/*
 * Drives the KVR420 core through TFuseBankForms with four fuse banks. Entry asks the tool for the
 * test-mode sequence with a chosen wait time and then checks a handshake byte. A register write is
 * one transfer, and a register read is a transfer followed by a one-byte receive. The version is
 * two such reads joined. Each bank's burn writes and reads back a preparation register, then sends
 * load data and start command together before three pulses.
 */
#include "drivers/KVR420Class.h"

namespace otpix::drivers {

namespace {
constexpr std::uint8_t kWriteRegCommand = 0x40;
constexpr std::uint8_t kReadRegCommand = 0x30;
constexpr std::uint8_t kFuseControlRegister = 0x0A;
constexpr std::uint8_t kFuseDataRegister = 0x0B;
constexpr std::uint8_t kBurnPrepareRegister = 0x0F;
constexpr std::uint8_t kBurnPrepareValue = 0x04;
constexpr std::uint8_t kVersionHighRegister = 0x14;
constexpr std::uint8_t kVersionLowRegister = 0x15;
constexpr std::uint8_t kTestModeCheckCommand = 0xF0;
constexpr std::uint8_t kFuseLoadCommand = 0x60;
constexpr std::uint8_t kBurnStart = 0x20;

const TCoreSetupRules kRules{.toolReportsSelectedVoltage = true,
                             .configI2CForI2C = false,
                             .configI2CFor448 = false,
                             .fuseBanks = 4};

const TCoreFields kDefaults{.FDUTVoltage = TDUTVoltage::dv5V,
                            .FAdjustableVoltage = 5.0,
                            .FLSVoltage = TVoltageFollow::vfVDDHI,
                            .FCommsSpeed = TCommsSpeed::csFast,
                            .FCommsType = TCommsType::ct420};
}  // namespace

TKVR420Class::TKVR420Class() : TFuseBankForms(kRules, kDefaults) {}

ToolResult TKVR420Class::EnterTestMode() {
  return EnterTestMode(0x0015);
}

ToolResult TKVR420Class::OstraEnterTestMode() {
  return EnterTestMode(0x0020);
}

ToolResult TKVR420Class::EnterTestMode(std::uint16_t WaitTime) {
  // WaitTime is split high byte first: the default 0x0015 sends 0x00,0x15 and the Ostra 0x0020
  // sends 0x00,0x20.
  ToolResult result =
      Tool().EnterTM(static_cast<std::uint8_t>(WaitTime >> 8),
                     static_cast<std::uint8_t>(WaitTime & 0xFF), 0x02, 0x1C, 0, 16, 0, 0);
  if (result.Ok()) result = Transfer({kTestModeCheckCommand});
  if (result.Ok()) result = Receive(1);
  // Entry succeeds only if the byte received after the check command equals kTestModeHandshake;
  // any other byte turns OK into NoDebugModeCode.
  if (result.Ok() && Clocked(0) != kTestModeHandshake) result = toollink::NoDebugModeCode;
  return result;
}

ToolResult TKVR420Class::ExitTestMode() {
  return Transfer({0x0B, 0xB0, 0x00});
}

ToolResult TKVR420Class::WriteReg(std::uint8_t Address, std::uint8_t Data) {
  return Transfer({kWriteRegCommand, Address, Data});
}

ToolResult TKVR420Class::ReadReg(std::uint8_t Address, std::uint8_t& Data) {
  // A failed address transfer returns before Data is touched, so Data keeps the caller's value.
  if (const auto result = Transfer({kReadRegCommand, Address}); !result.Ok()) return result;
  const ToolResult result = Receive(1);
  // A failed read leaves the cleared buffer, so Data becomes 0.
  Data = Clocked(0);
  return result;
}

ToolResult TKVR420Class::GetVersion(std::uint16_t& ICVersion) {
  ICVersion = 0;
  std::uint8_t high = 0;
  std::uint8_t low = 0;
  ToolResult result = ReadReg(kVersionHighRegister, high);
  if (result.Ok()) result = ReadReg(kVersionLowRegister, low);
  // ICVersion stays 0 unless both reads succeed. High 0x04 and low 0x20 give 0x0420.
  if (result.Ok()) ICVersion = static_cast<std::uint16_t>(high << 8 | low);
  return result;
}

ToolResult TKVR420Class::ReadBanks(std::span<std::uint8_t> banks) {
  return ReadBanksByRegister(banks, kFuseControlRegister, kFuseDataRegister, {0x10, 0x00});
}

ToolResult TKVR420Class::VerifyBanks(std::span<std::uint8_t> banks) {
  return ReadBanksByRegister(banks, kFuseControlRegister, kFuseDataRegister, {0x90, 0x80});
}

ToolResult TKVR420Class::WriteBanks(std::span<const std::uint8_t> banks, const TBurnValues& burn) {
  for (std::size_t bank = 0; bank < banks.size(); ++bank) {
    const auto i = static_cast<std::uint8_t>(bank);
    // The read-back value is stored here only to complete the read, and its content is never
    // checked.
    std::uint8_t unused = 0;
    ToolResult result = WriteReg(kBurnPrepareRegister, kBurnPrepareValue);
    if (result.Ok()) result = ReadReg(kBurnPrepareRegister, unused);
    if (result.Ok())
      result = Transfer({kFuseLoadCommand, banks[bank], static_cast<std::uint8_t>(kBurnStart + i)});
    if (result.Ok())
      result = BurnThreePulses(
          i, burn, [this](std::uint8_t command, std::uint8_t) { return Transfer({command}); });
    // The first failing bank ends the loop with its result, leaving later banks unburned.
    if (!result.Ok()) return result;
  }
  return toollink::ResultOK;
}

}  // namespace otpix::drivers
