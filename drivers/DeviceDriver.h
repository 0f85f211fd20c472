#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "drivers/DriverTypes.h"

namespace otpix::drivers {

// One device component seen through the operations the workflows use, the same for every
// family. Fuse banks are spans of the component's 2, 4 or 6 banks, bank 0 first; a span of
// another length fails with 0x00FE before anything is sent.
class TDeviceDriver {
 public:
  virtual ~TDeviceDriver() = default;

  virtual ToolResult SetupCT() = 0;
  // The argument-less entry of the component (or its core); with a time, the timed entry.
  virtual ToolResult EnterTestMode(std::optional<std::uint8_t> time) = 0;
  // The component's version word; a family without one (KSC412) succeeds and leaves it.
  virtual ToolResult GetVersion(std::uint16_t& version) = 0;
  virtual ToolResult ReadFuses(std::span<std::uint8_t> banks) = 0;
  virtual ToolResult VerifyFuses(std::span<std::uint8_t> banks) = 0;
  // readBeforeBurn selects the KVR500 burn that reads a byte before every pulse; the other
  // cores have no such burn and ignore it.
  virtual ToolResult WriteFuses(std::span<const std::uint8_t> banks, const TBurnValues& burn,
                                bool readBeforeBurn) = 0;
  virtual ToolResult PowerOff() = 0;
  [[nodiscard]] virtual std::size_t FuseBankCount() const = 0;

  // I2C families only; the others ignore the address and report "".
  virtual void SetI2CAddress(std::string_view address) = 0;
  [[nodiscard]] virtual std::string GetI2CAddress() const = 0;
  // Families with an IC-type choice only: true chooses it500 silicon, false it445.
  virtual void SetICTypeIt500(bool it500) = 0;
};

}  // namespace otpix::drivers
