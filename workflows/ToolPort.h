#pragma once

#include <cstdint>
#include <span>

#include "toollink/ToolEnums.h"

namespace otpix::workflows {

// The configuration tool as the workflows use it directly: the current tool of the tool list and
// the few commands the workflows send themselves (everything else goes through a chip driver).
// Every command returns the tool's result.
class ToolPort {
 public:
  virtual ~ToolPort() = default;

  // The tool command component has a current tool and it is connected.
  [[nodiscard]] virtual bool HasConnectedTool() const = 0;
  // Product ID of the current tool, 0 when there is none.
  [[nodiscard]] virtual std::uint16_t ProductID() const = 0;

  // The tool list: whether any accepted tool is listed, and choosing the current tool after a
  // device change (the one chosen before when it is still there, else the first).
  [[nodiscard]] virtual bool AnyAcceptedTool() const = 0;
  virtual void ChooseCurrentTool() = 0;

  virtual toollink::ToolResult PowerOffDUT() = 0;
  virtual toollink::ToolResult PowerOffPSU() = 0;
  virtual toollink::ToolResult PowerOnDUT() = 0;
  // state is left as it was unless the tool reports 1 or 2.
  virtual toollink::ToolResult IORead(std::uint8_t ioNumber, std::uint8_t& state) = 0;
  virtual toollink::ToolResult IOWrite(std::uint8_t ioNumber, std::uint8_t state) = 0;
  virtual toollink::ToolResult StopBitControl(toollink::TStopBitControl control) = 0;
  // Reads size bytes from chip register address into data (data.size() >= size).
  virtual toollink::ToolResult I2CRead(std::uint8_t address, std::span<std::uint8_t> data) = 0;
  // Writes bytes to the chip: the first byte is the chip register, the rest its data.
  virtual toollink::ToolResult CommsWrite(std::span<const std::uint8_t> bytes) = 0;
  virtual toollink::ToolResult WriteLongBuffer(std::uint8_t addressSize, std::uint16_t address,
                                               std::span<const std::uint8_t> data) = 0;
  virtual toollink::ToolResult SetLED(toollink::TLedColor colour) = 0;
  virtual toollink::ToolResult GetCTFWVersion(std::uint32_t& version) = 0;
};

}  // namespace otpix::workflows
