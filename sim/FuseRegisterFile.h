#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "sim/OtpFuses.h"

namespace otpix::sim {

// A fuse control value asks for a read when bit 4 is set: bit 7 chooses the margin read, the
// low three bits the bank. Returns the bank's value, or none for any other control value.
[[nodiscard]] std::optional<std::uint8_t> LatchFuseRead(OtpFuses& fuses, std::uint8_t control);

// The registers of the SPI and single-wire cores: plain registers, a fuse control register
// whose read requests latch a bank into the fuse data register, and two version registers.
class FuseRegisterFile {
 public:
  struct Layout {
    std::uint8_t fuseControl;
    std::uint8_t fuseData;
    std::uint8_t versionHigh;
    std::uint8_t versionLow;
  };

  explicit FuseRegisterFile(Layout layout) : layout_(layout) {}

  void Write(std::uint8_t address, std::uint8_t value, OtpFuses& fuses);
  [[nodiscard]] std::uint8_t Read(std::uint8_t address, std::uint16_t deviceId) const;
  void Clear();

 private:
  Layout layout_;
  std::array<std::uint8_t, 256> registers_{};
};

}  // namespace otpix::sim
