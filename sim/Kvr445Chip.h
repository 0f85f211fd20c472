#pragma once

#include "sim/I2cRegisterChip.h"

namespace otpix::sim {

// Core KVR445: four banks; a bank is burned from data register 0x4B by the control values
// 0x20, 0xA0, 0xE0, 0x00 (+ bank) with a pulse after each of the first three.
class Kvr445Chip : public I2cRegisterChip {
 public:
  using I2cRegisterChip::I2cRegisterChip;

 protected:
  void WriteRegister(std::uint8_t address, std::uint8_t value) override;
};

}  // namespace otpix::sim
