#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "drivers/DriverTypes.h"

namespace otpix::workflows {

using BurnValues = drivers::TBurnValues;

// One device component of the main window as the workflows use it. Fuse banks are passed as
// spans of 2, 4 or 6 bytes, bank 0 first. Every operation returns the tool's result code.
class ChipDriver {
 public:
  virtual ~ChipDriver() = default;

  [[nodiscard]] virtual std::uint16_t SetupCT() = 0;
  // The core's test-mode entry; with a time, the component's timed entry.
  [[nodiscard]] virtual std::uint16_t EnterTestMode(std::optional<std::uint8_t> time) = 0;
  [[nodiscard]] virtual std::uint16_t GetVersion(std::uint16_t& version) = 0;
  [[nodiscard]] virtual std::uint16_t ReadFuses(std::span<std::uint8_t> banks) = 0;
  [[nodiscard]] virtual std::uint16_t VerifyFuses(std::span<std::uint8_t> banks) = 0;
  [[nodiscard]] virtual std::uint16_t WriteFuses(std::span<const std::uint8_t> banks,
                                                 const BurnValues& burn, bool readBeforeBurn) = 0;
  [[nodiscard]] virtual std::uint16_t PowerOff() = 0;

  virtual void SetI2CAddress(std::string_view address) = 0;
  [[nodiscard]] virtual std::string GetI2CAddress() const = 0;
  // Only the KSC536 component uses it: true announces the it500 core, false it445.
  virtual void SetICTypeIt500(bool it500) = 0;
};

// The main window's device components, one instance each.
enum class DeviceInstance {
  KSC520Device1,
  KSC540Device1,
  KSC420Device1,
  KSC412Device1,
  KSC432Device1,
  KSC440Device1,
  KSC442Device1,
  KSC536Device1,
  KSC526Device1,
  KSC610Device1,
  KSC510Device1,
};
inline constexpr int kDeviceInstanceCount = 11;

// Hands out the component of an instance; the set owns them for the life of the main window.
class DeviceComponents {
 public:
  virtual ~DeviceComponents() = default;
  [[nodiscard]] virtual ChipDriver& Component(DeviceInstance instance) = 0;
};

}  // namespace otpix::workflows
