#pragma once

#include <memory>

#include "toollink/KelvraHidTool.h"
#include "workflows/ToolPort.h"

namespace otpix::workflows {

// The tool port over the tool command component and its tool list.
class HidToolPort : public ToolPort {
 public:
  HidToolPort(toollink::TKelvraHidTool& tool, toollink::TKelvraDevList& list);

  bool HasConnectedTool() const override;
  std::uint16_t ProductID() const override { return tool_.ProductID(); }
  bool AnyAcceptedTool() const override { return list_.CTData().Count() > 0; }
  void ChooseCurrentTool() override;
  std::uint16_t PowerOffDUT() override { return tool_.PowerOffDUT(); }
  std::uint16_t PowerOffPSU() override { return tool_.PowerOffPSU(); }
  std::uint16_t PowerOnDUT() override { return tool_.PowerOnDUT(); }
  std::uint16_t IORead(std::uint8_t ioNumber, std::uint8_t& state) override {
    return tool_.IORead(ioNumber, state);
  }
  std::uint16_t IOWrite(std::uint8_t ioNumber, std::uint8_t state) override {
    return tool_.IOWrite(ioNumber, state);
  }
  std::uint16_t StopBitControl(toollink::TStopBitControl control) override {
    return tool_.StopBitControl(control);
  }
  std::uint16_t I2CRead(std::uint8_t address, std::span<std::uint8_t> data) override;
  std::uint16_t CommsWrite(std::span<const std::uint8_t> bytes) override;
  std::uint16_t WriteLongBuffer(std::uint8_t addressSize, std::uint16_t address,
                                std::span<const std::uint8_t> data) override;
  std::uint16_t SetLED(toollink::TLedColor colour) override { return tool_.SetLED(colour); }
  std::uint16_t GetCTFWVersion(std::uint32_t& version) override {
    return tool_.GetCTFWVersion(version);
  }

 private:
  // Copies bytes into the transfer buffer, which is cleared first.
  toollink::TKvrByteArray& Load(std::span<const std::uint8_t> bytes);

  toollink::TKelvraHidTool& tool_;
  toollink::TKelvraDevList& list_;
  std::unique_ptr<toollink::TKvrByteArray> buffer_ = std::make_unique<toollink::TKvrByteArray>();
};

}  // namespace otpix::workflows
