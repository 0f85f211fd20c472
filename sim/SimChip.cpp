/*
 * Base behaviour of every chip: power and test mode gate each operation before the virtual hooks a
 * core overrides run, and the default hooks and buses answer nothing.
 */
#include "sim/SimChip.h"

namespace otpix::sim {

SimChip::SimChip(const ChipModel& model, std::uint64_t fuses, const ChipFaults& faults)
    : model_(model), fuses_(BankCount(model.core), fuses), wrongHandshake_(faults.wrongHandshake) {
  fuses_.SetWeak(faults.weak);
  fuses_.SetFlaky(faults.flaky);
}

void SimChip::PowerUp() {
  powered_ = true;
}

void SimChip::PowerDown() {
  // Losing power ends test mode and clears the core's volatile state; the fuses are kept.
  powered_ = false;
  testMode_ = false;
  ResetVolatileState();
}

void SimChip::ApplyEntryPulses(const EntryPulses& pulses) {
  // The base AcceptsEntry refuses every pulse set, so only a core overriding it can enter test
  // mode this way.
  if (powered_ && model_.entry == EntryMethod::Pulses && AcceptsEntry(pulses)) EnterTestMode();
}

void SimChip::BurnPulse() {
  if (powered_ && testMode_) OnBurnPulse();
}

std::uint8_t SimChip::SpiTransfer(std::uint8_t) {
  return 0xFF;
}

WireStatus SimChip::WireWrite(std::span<const std::uint8_t>) {
  return WireStatus::NoAnswer;
}

WireStatus SimChip::WireRead(std::span<std::uint8_t>) {
  return WireStatus::NoAnswer;
}

bool SimChip::I2cWrite(std::uint8_t address, std::span<const std::uint8_t> bytes) {
  // Addressed by the model's i2cAddress, which the setup string's addr option can change.
  return powered_ && address == model_.i2cAddress && OnI2cWrite(bytes);
}

bool SimChip::I2cRead(std::uint8_t address, std::span<std::uint8_t> bytes) {
  return powered_ && address == model_.i2cAddress && OnI2cRead(bytes);
}

std::uint8_t SimChip::HandshakeByte() const {
  return wrongHandshake_ ? 0x5A : Handshake;
}

void SimChip::EnterTestMode() {
  testMode_ = true;
  OnEnteredTestMode();
}

bool SimChip::AcceptsEntry(const EntryPulses&) const {
  return false;
}

bool SimChip::OnI2cWrite(std::span<const std::uint8_t>) {
  return false;
}

bool SimChip::OnI2cRead(std::span<std::uint8_t>) {
  return false;
}

}  // namespace otpix::sim
