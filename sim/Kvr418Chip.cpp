/*
 * Simulates the KVR418 SPI core one byte at a time. SpiTransfer returns the pending out_ byte and
 * keeps the received byte as the next one. It routes that byte to TakeArgument while arguments are
 * owed, otherwise to StartCommand. Register access goes through a FuseRegisterFile laid out with
 * this core's addresses. One BurnSequence is started by load commands and fed by burn-step command
 * bytes and by pulses.
 */
#include "sim/Kvr418Chip.h"

namespace otpix::sim {
namespace {

constexpr std::uint8_t WriteCommand = 0x40;
constexpr std::uint8_t ReadCommand = 0x30;
constexpr std::uint8_t VersionCommand = 0xF0;
constexpr std::uint8_t ExitCommand = 0x70;
constexpr std::uint8_t LoadCommand = 0x60;  // + bank
constexpr std::uint8_t Idle = 0xFF;         // what the tool clocks out while only reading
constexpr std::uint8_t FuseControl = 0x6C;
constexpr std::uint8_t FuseData = 0x6D;
constexpr std::uint8_t VersionHigh = 0x3B;
constexpr std::uint8_t VersionLow = 0x3C;
constexpr std::uint8_t TestControl = 0x10;

bool IsBurnStep(std::uint8_t byte) {
  const std::uint8_t stage = byte & 0xF0;
  // The low nibble must be below 4 and the high nibble one of 0x0, 0x2, 0xA or 0xE. For example,
  // 0xA2 is a step and 0x24 is not.
  return (byte & 0x0F) < 4 && (stage == 0x00 || stage == 0x20 || stage == 0xA0 || stage == 0xE0);
}

}  // namespace

FuseRegisterFile::Layout Kvr418Chip::RegisterLayout() {
  return {FuseControl, FuseData, VersionHigh, VersionLow};
}

bool Kvr418Chip::AcceptsEntry(const EntryPulses& p) const {
  return p.startupPulseTime == 0x010B && p.pulseWidth == 0x0181 && p.startState == 0xFF &&
         p.pulseCount == 9 && p.mclrLowTime == 0;
}

void Kvr418Chip::OnEnteredTestMode() {
  // The acknowledgement becomes the next byte clocked back.
  out_ = HandshakeByte();
  registers_.Write(TestControl, 0x02, Fuses());
}

void Kvr418Chip::ResetVolatileState() {
  out_ = 0xFF;
  argumentsWanted_ = 0;
  argumentCount_ = 0;
  registers_.Clear();
  burn_.Abort();
}

std::uint8_t Kvr418Chip::SpiTransfer(std::uint8_t in) {
  // Outside test mode, input is ignored and no state changes.
  if (!InTestMode()) return 0xFF;
  const std::uint8_t clockedBack = out_;
  out_ = in;
  if (argumentsWanted_ > 0) {
    TakeArgument(in);
  } else {
    StartCommand(in);
  }
  return clockedBack;
}

void Kvr418Chip::StartCommand(std::uint8_t command) {
  command_ = command;
  argumentCount_ = 0;
  // The command arrives in the first transfer. For a read, the register comes back on the third
  // transfer, because TakeArgument replaces out_ after the address.
  if (command == WriteCommand || command == ReadCommand) {
    argumentsWanted_ = 2;
  } else if (command == VersionCommand) {
    // The next byte clocked back is the version; the byte sent with it is not a command.
    out_ = VersionByte();
    argumentsWanted_ = 1;
  } else if ((command & 0xFC) == LoadCommand) {
    argumentsWanted_ = 1;
  } else if (command == ExitCommand) {
    burn_.Abort();
    LeaveTestMode();
    // Returns before the burn-step check; the abort above already ran.
    return;
  }
  if (IsBurnStep(command)) {
    if (burn_.Feed(BurnStep::Token(command)))
      Fuses().Burn(burn_.Bank(), static_cast<std::uint8_t>(burn_.Value()));
  } else if (command != Idle) {
    // Idle bytes keep a burn going, while any other non-step command, including read, write and
    // load, abandons it.
    burn_.Abort();
  }
}

void Kvr418Chip::TakeArgument(std::uint8_t argument) {
  arguments_[argumentCount_++] = argument;
  --argumentsWanted_;
  if (command_ == ReadCommand && argumentCount_ == 1)
    out_ = registers_.Read(argument, Model().deviceId);
  if (argumentsWanted_ > 0) return;
  if (command_ == WriteCommand) registers_.Write(arguments_[0], arguments_[1], Fuses());
  if ((command_ & 0xFC) == LoadCommand) {
    burn_.StartThreePulseBurn(command_ & 0x03, arguments_[0], 0, true);
  }
}

std::uint8_t Kvr418Chip::VersionByte() const {
  // A version that fits in seven bits is answered at once; a longer one is announced by bit 7
  // and read from the version registers.
  return Model().deviceId <= 0x7F ? IdLow() : 0x80;
}

void Kvr418Chip::OnBurnPulse() {
  if (burn_.Feed(BurnStep::Pulse()))
    Fuses().Burn(burn_.Bank(), static_cast<std::uint8_t>(burn_.Value()));
}

}  // namespace otpix::sim
