/*
 * Drives the KVR412 core through TFuseBankForms with two fuse banks. A read sends one command byte
 * and receives two bytes, and the normal and margin reads differ only in that command. A burn
 * loads both banks, arms them and fires two pulses, then sends the end command. ReadAndVerifyFuses
 * compares the two reads and sends the end command only when they agree.
 */
#include "drivers/KVR412Class.h"

#include <array>

namespace otpix::drivers {

namespace {
constexpr std::uint8_t kNormalReadCommand = 0x14;
constexpr std::uint8_t kMarginReadCommand = 0x16;
// The burn commands carry both banks, bank 1 first.
constexpr std::uint8_t kLoadCommand = 0x02;
constexpr std::uint8_t kArmCommand = 0x04;
constexpr std::uint8_t kSecondPulseCommand = 0x06;
constexpr std::uint8_t kEndCommand = 0x01;

const TCoreSetupRules kRules{.toolReportsSelectedVoltage = true,
                             .configI2CForI2C = false,
                             .configI2CFor448 = false,
                             .fuseBanks = 2};

const TCoreFields kDefaults{.FDUTVoltage = TDUTVoltage::dv3_3V,
                            .FAdjustableVoltage = 3.0,
                            .FLSVoltage = TVoltageFollow::vfVDD,
                            .FCommsSpeed = TCommsSpeed::csMedium,
                            .FCommsType = TCommsType::ct412};
}  // namespace

TKVR412Class::TKVR412Class() : TFuseBankForms(kRules, kDefaults) {}

ToolResult TKVR412Class::EnterTestMode() {
  return Tool().EnterTM(0x00, 0x30, 0x03, 0x02, 0xFF, 9, 0, 0);
}

// Both received bytes are taken from the clocked-back buffer at indexes 0 and 1, so banks must
// hold at least two entries. A failed transfer or receive returns its result and leaves banks
// untouched.
ToolResult TKVR412Class::ReadWith(std::uint8_t command, std::span<std::uint8_t> banks) {
  ToolResult result = Transfer({command});
  if (result.Ok()) result = Receive(2);
  if (!result.Ok()) return result;
  banks[0] = Clocked(0);
  banks[1] = Clocked(1);
  return toollink::ResultOK;
}

ToolResult TKVR412Class::ReadBanks(std::span<std::uint8_t> banks) {
  return ReadWith(kNormalReadCommand, banks);
}

ToolResult TKVR412Class::VerifyBanks(std::span<std::uint8_t> banks) {
  return ReadWith(kMarginReadCommand, banks);
}

ToolResult TKVR412Class::ReadAndVerifyFuses(std::uint8_t& Fusebank0, std::uint8_t& FuseBank1) {
  std::array<std::uint8_t, 2> normal{};
  if (const auto result = ReadBanks(normal); !result.Ok()) return result;
  // The caller's values seeded here never reach the outcome. A successful VerifyBanks overwrites
  // both entries, and a failed one returns before they are used.
  std::array<std::uint8_t, 2> margin{Fusebank0, FuseBank1};
  if (const auto result = VerifyBanks(margin); !result.Ok()) return result;
  // The outputs get the margin read even when it disagrees with the normal read, so the caller
  // sees the margin values together with the mismatch code.
  Fusebank0 = margin[0];
  FuseBank1 = margin[1];
  // The arrays are compared element by element. For example, normal {0x12,0x34} against margin
  // {0x12,0x30} returns the mismatch code and skips the end command.
  if (margin != normal) return toollink::ReadVerifyMismatchCode;
  return Transfer({kEndCommand});
}

ToolResult TKVR412Class::WriteBanks(std::span<const std::uint8_t> banks, const TBurnValues& burn) {
  const std::uint8_t bank0 = banks[0];
  const std::uint8_t bank1 = banks[1];
  // Each step runs only if every earlier one succeeded, and the first failure is returned with
  // nothing sent after it. Bank 1 precedes bank 0 in each command, so banks {0xAA,0x55} send
  // 0x02,0x55,0xAA.
  ToolResult result = Transfer({kLoadCommand, bank1, bank0});
  if (result.Ok()) result = Transfer({kArmCommand, bank1, bank0});
  if (result.Ok()) result = BurnPulse(burn);
  if (result.Ok()) result = Transfer({kSecondPulseCommand, bank1, bank0});
  if (result.Ok()) result = BurnPulse(burn);
  if (result.Ok()) result = Transfer({kEndCommand});
  return result;
}

}  // namespace otpix::drivers
