/*
 * Simulates the KVR412 single-wire protocol, which decodes each message by its first byte. A read
 * command latches both banks into answer_ for the next WireRead. A load command starts a burn
 * sequence, and every other message is fed to that sequence as a token, as are pulses through
 * OnBurnPulse. A completed sequence burns the low byte of its value into bank 0 and the high byte
 * into bank 1.
 */
#include "sim/Kvr412Chip.h"

#include <algorithm>

namespace otpix::sim {
namespace {

constexpr std::uint8_t ReadCommand = 0x14;
constexpr std::uint8_t MarginReadCommand = 0x16;
constexpr std::uint8_t LoadCommand = 0x02;
constexpr std::uint8_t ArmCommand = 0x04;
constexpr std::uint8_t FinalCommand = 0x06;
constexpr std::uint8_t EndCommand = 0x01;

// A burn message as a token: command, then the two bank values as they travel.
std::uint32_t MessageToken(std::span<const std::uint8_t> bytes) {
  std::uint32_t token = 0;
  // Packs the first three bytes big-endian, padding with zeros. For example, {0x02, 0x12, 0x34}
  // gives 0x021234, and a bare {0x01} gives 0x010000, the same token as EndCommand << 16.
  for (std::size_t i = 0; i < 3; ++i) token = (token << 8) | (i < bytes.size() ? bytes[i] : 0);
  return token;
}

}  // namespace

bool Kvr412Chip::AcceptsEntry(const EntryPulses& p) const {
  return p.pulseWidth == 0x0302 && p.startState == 0xFF && p.pulseCount == 9 && p.mclrLowTime == 0;
}

void Kvr412Chip::ResetVolatileState() {
  answerLength_ = 0;
  burn_.Abort();
}

WireStatus Kvr412Chip::WireWrite(std::span<const std::uint8_t> bytes) {
  if (!InTestMode()) return WireStatus::WrongTestState;
  if (bytes.empty()) return WireStatus::Ok;
  const std::uint8_t command = bytes[0];
  const std::uint32_t token = MessageToken(bytes);
  if (command == ReadCommand || command == MarginReadCommand) {
    // A read abandons any burn in progress.
    burn_.Abort();
    const bool margin = command == MarginReadCommand;
    answer_[0] = margin ? Fuses().MarginRead(0) : Fuses().NormalRead(0);
    answer_[1] = margin ? Fuses().MarginRead(1) : Fuses().NormalRead(1);
    answerLength_ = 2;
  } else if (command == LoadCommand && bytes.size() == 3) {
    // The messages carry bank 1 before bank 0.
    const std::uint32_t values = token & 0xFFFF;
    // The arm and final steps repeat the loaded values. For example, after 02 12 34 the listed
    // steps are 04 12 34, a pulse, 06 12 34, a pulse, then 01 00 00.
    burn_.Start(0, values,
                {BurnStep::Token((ArmCommand << 16) | values), BurnStep::Pulse(),
                 BurnStep::Token((FinalCommand << 16) | values), BurnStep::Pulse(),
                 BurnStep::Token(EndCommand << 16)});
  } else if (burn_.Feed(BurnStep::Token(token))) {
    Fuses().Burn(0, static_cast<std::uint8_t>(burn_.Value()));
    Fuses().Burn(1, static_cast<std::uint8_t>(burn_.Value() >> 8));
  }
  return WireStatus::Ok;
}

WireStatus Kvr412Chip::WireRead(std::span<std::uint8_t> bytes) {
  if (!InTestMode()) return WireStatus::WrongTestState;
  // Each answer can be read once, and a read without a pending answer reports NoAnswer.
  if (answerLength_ == 0) return WireStatus::NoAnswer;
  std::fill(bytes.begin(), bytes.end(), 0);
  // The buffer is zero-filled and at most two bytes are copied, so a one-byte buffer gets bank 0
  // only.
  std::copy_n(answer_.begin(), std::min(answerLength_, bytes.size()), bytes.begin());
  answerLength_ = 0;
  return WireStatus::Ok;
}

void Kvr412Chip::OnBurnPulse() {
  // The sequence ends with a message, never with a pulse, so a pulse never completes it.
  static_cast<void>(burn_.Feed(BurnStep::Pulse()));
}

}  // namespace otpix::sim
