#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "sim/I2cRegisterChip.h"

namespace otpix::sim {

// A burn preparation a core accepts: the values of registers 0x0E and 0x0F before the arming
// command, and the pulses each bank then needs.
struct BurnPreparation {
  std::uint8_t register0E;
  std::uint8_t register0F;
  std::size_t pulsesPerBank;
};

// Cores KVR500 and KVR502: six banks. Burning is armed by one of the core's preparations in
// registers 0x0E and 0x0F followed by the command 0xE1; then a bank is burned from data register
// 0x2B by the control value 0x68 + bank and the preparation's number of pulses. KVR500 takes
// 0x05/0x0F with six pulses, KVR504 0x07/0xFF with three, and KVR502 either (its chips are
// burned through the KVR500 sequence as well). it500 silicon enters test mode when register
// 0x36 is written with 0x80 after power-up.
class Kvr500Chip : public I2cRegisterChip {
 public:
  Kvr500Chip(const ChipModel& model, std::uint64_t fuses, const ChipFaults& faults);

 protected:
  void ResetVolatileState() override;
  void WriteRegister(std::uint8_t address, std::uint8_t value) override;
  void OnCommand(std::uint8_t command) override;

 private:
  ChipCore core_;
  std::uint8_t prepared0E_ = 0;
  std::uint8_t prepared0F_ = 0;
  std::size_t armedPulses_ = 0;  // 0: burning is not armed
};

// Core KVR504: enters test mode only by running a program downloaded into its RAM. The download
// is enabled through indirect register 0xEB (0x80 on, 0x00 off), streamed into port 0xFE and
// started with the command 0xFF; only the exact program block starts test mode.
class Kvr504Chip : public Kvr500Chip {
 public:
  Kvr504Chip(const ChipModel& model, std::uint64_t fuses, const ChipFaults& faults,
             std::vector<std::uint8_t> expectedProgram);

 protected:
  [[nodiscard]] bool AcceptsEntry(const EntryPulses&) const override { return false; }
  void ResetVolatileState() override;
  [[nodiscard]] bool OnI2cWrite(std::span<const std::uint8_t> bytes) override;
  void WriteRegister(std::uint8_t address, std::uint8_t value) override;
  void OnCommand(std::uint8_t command) override;

 private:
  std::vector<std::uint8_t> expectedProgram_;
  std::vector<std::uint8_t> ram_;
  bool downloading_ = false;
};

}  // namespace otpix::sim
