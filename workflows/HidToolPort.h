/*
 * Declares the ToolPort that drives a real HID tool. It keeps references to the tool command
 * component and the tool list, which must outlive the port, and owns a heap-allocated transfer
 * buffer used by I2CRead, CommsWrite and WriteLongBuffer. The status, power, IO, LED and firmware
 * calls pass straight through to the tool.
 */
#pragma once

#include <memory>

#include "toollink/KelvraHidTool.h"
#include "workflows/ToolPort.h"

namespace otpix::workflows {

// The tool port over the tool command component and its tool list.
class HidToolPort : public ToolPort {
 public:
  // Both arguments are only referenced, not owned.
  HidToolPort(toollink::TKelvraHidTool& tool, toollink::TKelvraDevList& list);

  bool HasConnectedTool() const override;
  std::uint16_t ProductID() const override { return tool_.ProductID(); }
  // An accepted tool is one counted in the list's CTData.
  bool AnyAcceptedTool() const override { return list_.CTData().Count() > 0; }
  void ChooseCurrentTool() override;
  toollink::ToolResult PowerOffDUT() override { return tool_.PowerOffDUT(); }
  toollink::ToolResult PowerOffPSU() override { return tool_.PowerOffPSU(); }
  toollink::ToolResult PowerOnDUT() override { return tool_.PowerOnDUT(); }
  toollink::ToolResult IORead(std::uint8_t ioNumber, std::uint8_t& state) override {
    return tool_.IORead(ioNumber, state);
  }
  toollink::ToolResult IOWrite(std::uint8_t ioNumber, std::uint8_t state) override {
    return tool_.IOWrite(ioNumber, state);
  }
  toollink::ToolResult StopBitControl(toollink::TStopBitControl control) override {
    return tool_.StopBitControl(control);
  }
  toollink::ToolResult I2CRead(std::uint8_t address, std::span<std::uint8_t> data) override;
  toollink::ToolResult CommsWrite(std::span<const std::uint8_t> bytes) override;
  toollink::ToolResult WriteLongBuffer(std::uint8_t addressSize, std::uint16_t address,
                                       std::span<const std::uint8_t> data) override;
  toollink::ToolResult SetLED(toollink::TLedColor colour) override { return tool_.SetLED(colour); }
  toollink::ToolResult GetCTFWVersion(std::uint32_t& version) override {
    return tool_.GetCTFWVersion(version);
  }

 private:
  // Copies bytes into the transfer buffer, which is cleared first.
  toollink::TKvrByteArray& Load(std::span<const std::uint8_t> bytes);

  // The reference members and the unique_ptr make the port non-copyable; each port has its own
  // buffer.
  toollink::TKelvraHidTool& tool_;
  toollink::TKelvraDevList& list_;
  std::unique_ptr<toollink::TKvrByteArray> buffer_ = std::make_unique<toollink::TKvrByteArray>();
};

}  // namespace otpix::workflows
