/*
 * Simulates the KVR420 single-wire core. A one-byte message other than the check command is a burn
 * step. Any longer message, or the check, first aborts the burn. Reads and the check leave one
 * answer byte, which WireRead hands out once. A load starts the three-pulse burn only when
 * register 0x0F holds 0x04, and pulses then advance it through OnBurnPulse.
 */
#include "sim/Kvr420Chip.h"

namespace otpix::sim {
namespace {

constexpr std::uint8_t WriteCommand = 0x40;
constexpr std::uint8_t ReadCommand = 0x30;
constexpr std::uint8_t CheckCommand = 0xF0;
constexpr std::uint8_t LoadCommand = 0x60;
constexpr std::uint8_t FuseControl = 0x0A;
constexpr std::uint8_t FuseData = 0x0B;
constexpr std::uint8_t BurnPrepare = 0x0F;
constexpr std::uint8_t BurnEnable = 0x04;
constexpr std::uint8_t VersionHigh = 0x14;
constexpr std::uint8_t VersionLow = 0x15;
// The exit is recognised only when the message is exactly these three bytes.
constexpr std::array<std::uint8_t, 3> ExitMessage{0x0B, 0xB0, 0x00};

}  // namespace

FuseRegisterFile::Layout Kvr420Chip::RegisterLayout() {
  return {FuseControl, FuseData, VersionHigh, VersionLow};
}

bool Kvr420Chip::AcceptsEntry(const EntryPulses& p) const {
  // The startup time varies between the entry variants; the pulse train does not.
  return p.pulseWidth == 0x021C && p.startState == 0 && p.pulseCount == 16 && p.mclrLowTime == 0;
}

void Kvr420Chip::ResetVolatileState() {
  answer_.reset();
  registers_.Clear();
  burn_.Abort();
}

WireStatus Kvr420Chip::WireWrite(std::span<const std::uint8_t> bytes) {
  // The tool drives the line whether or not a chip listens; outside test mode nothing happens.
  if (!InTestMode() || bytes.empty()) return WireStatus::Ok;
  const std::uint8_t command = bytes[0];
  if (bytes.size() == 1 && command != CheckCommand) {
    BurnStepCommand(command);
    return WireStatus::Ok;
  }
  burn_.Abort();
  // Bytes beyond those a command uses are ignored.
  if (command == WriteCommand && bytes.size() >= 3) {
    registers_.Write(bytes[1], bytes[2], Fuses());
  } else if (command == ReadCommand && bytes.size() >= 2) {
    answer_ = registers_.Read(bytes[1], Model().deviceId);
  } else if (command == CheckCommand) {
    answer_ = HandshakeByte();
  } else if (command == LoadCommand && bytes.size() >= 3 && (bytes[2] & 0xFC) == 0x20 &&
             registers_.Read(BurnPrepare, 0) == BurnEnable) {
    burn_.StartThreePulseBurn(bytes[2] & 0x03, bytes[1], 0, false);
  } else if (std::equal(ExitMessage.begin(), ExitMessage.end(), bytes.begin(), bytes.end())) {
    LeaveTestMode();
  }
  return WireStatus::Ok;
}

WireStatus Kvr420Chip::WireRead(std::span<std::uint8_t> bytes) {
  // The answer is consumed by one read; a later read reports NoAnswer.
  if (!InTestMode() || !answer_) return WireStatus::NoAnswer;
  std::fill(bytes.begin(), bytes.end(), 0);
  if (!bytes.empty()) bytes[0] = *answer_;
  answer_.reset();
  return WireStatus::Ok;
}

void Kvr420Chip::BurnStepCommand(std::uint8_t command) {
  if (burn_.Feed(BurnStep::Token(command)))
    Fuses().Burn(burn_.Bank(), static_cast<std::uint8_t>(burn_.Value()));
}

void Kvr420Chip::OnBurnPulse() {
  if (burn_.Feed(BurnStep::Pulse()))
    Fuses().Burn(burn_.Bank(), static_cast<std::uint8_t>(burn_.Value()));
}

}  // namespace otpix::sim
