#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "toollink/ToolResults.h"
#include "workflows/ChipDriver.h"
#include "workflows/ToolPort.h"

namespace otpix::workflows::testing {

// A chip in the socket, seen at the level of the driver operations.
struct FakeChip {
  std::uint16_t version = 0;
  std::array<std::uint8_t, 6> fuses{};
  std::string address = "44";  // the I2C address it answers at
  // Bits burned while this is above zero read back normally but fail the margin read until they
  // are burned once more; each burn uses one.
  int weakBurns = 0;
  std::array<std::uint8_t, 6> weakBits{};
  // Bits the margin read always gets wrong.
  std::array<std::uint8_t, 6> marginFlips{};
};

// The tool and the device components over one fake chip. Operations listed in failures return
// that code; every operation is logged as "name" or "name:argument".
class FakeBench : public ToolPort, public DeviceComponents {
 public:
  FakeBench();
  ~FakeBench() override;

  // Tool state.
  bool connected = true;
  bool accepted = true;
  std::uint16_t productId = 0x0105;
  std::uint32_t firmware = 0x0105;
  bool powered = false;
  toollink::TLedColor led = toollink::TLedColor::lcOff;

  FakeChip chip;
  bool chipPresent = true;
  std::map<std::string, std::uint16_t> failures;
  std::vector<std::string> log;

  // The log entries that start with prefix.
  std::vector<std::string> Logged(const std::string& prefix) const;

  // ToolPort
  bool HasConnectedTool() const override { return connected; }
  std::uint16_t ProductID() const override { return connected ? productId : 0; }
  bool AnyAcceptedTool() const override { return accepted; }
  void ChooseCurrentTool() override { log.push_back("ChooseCurrentTool"); }
  toollink::ToolResult PowerOffDUT() override;
  toollink::ToolResult PowerOffPSU() override { return Op("PowerOffPSU"); }
  toollink::ToolResult PowerOnDUT() override;
  toollink::ToolResult IORead(std::uint8_t ioNumber, std::uint8_t& state) override;
  toollink::ToolResult IOWrite(std::uint8_t ioNumber, std::uint8_t state) override;
  toollink::ToolResult StopBitControl(toollink::TStopBitControl control) override;
  toollink::ToolResult I2CRead(std::uint8_t address, std::span<std::uint8_t> data) override;
  toollink::ToolResult CommsWrite(std::span<const std::uint8_t> bytes) override;
  toollink::ToolResult WriteLongBuffer(std::uint8_t addressSize, std::uint16_t address,
                                       std::span<const std::uint8_t> data) override;
  toollink::ToolResult SetLED(toollink::TLedColor colour) override;
  toollink::ToolResult GetCTFWVersion(std::uint32_t& version) override;

  // DeviceComponents
  ChipDriver& Component(DeviceInstance instance) override;

  // Used by the fake components.
  toollink::ToolResult Op(const std::string& name);
  bool testMode = false;

 private:
  std::vector<std::unique_ptr<ChipDriver>> components_;
};

}  // namespace otpix::workflows::testing
