#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "sim/SimChip.h"
#include "sim/ToolReport.h"
#include "sim/ToolState.h"

namespace otpix::sim {

// The firmware of one configuration tool with the chip in its socket: answers every command
// with the documented reply layout and refuses what a tool refuses with the documented codes.
class SimTool {
 public:
  SimTool(std::uint16_t productId, std::uint32_t firmwareVersion);
  ~SimTool();
  SimTool(const SimTool&) = delete;
  SimTool& operator=(const SimTool&) = delete;

  // Puts a chip in the socket (none empties it); the chip starts unpowered.
  void InsertChip(std::unique_ptr<SimChip> chip);
  [[nodiscard]] SimChip* Chip() const { return chip_.get(); }

  [[nodiscard]] const ToolState& State() const { return state_; }

  // Answers one output report (report ID in byte 0) with a reply or an error report.
  void Answer(std::span<const std::uint8_t> request, Report& reply);
  // An error report for the request, as the tool sends when it refuses a command.
  void Refuse(std::span<const std::uint8_t> request, std::uint16_t code, Report& reply) const;

  // True while the tool sends measurement reports.
  [[nodiscard]] bool Streaming() const;
  // The next measurement report of the stream (or of a made-up stream when not streaming).
  void NextStreamingReport(Report& report);

 private:
  using Handler = std::uint16_t (SimTool::*)(const ToolRequest&, std::span<std::uint8_t>);
  static const std::array<Handler, 256>& Handlers();

  // Set-up and power.
  std::uint16_t SetIcType(const ToolRequest&, std::span<std::uint8_t>);
  std::uint16_t PowerOn(const ToolRequest&, std::span<std::uint8_t>);
  std::uint16_t PowerOff(const ToolRequest&, std::span<std::uint8_t>);
  std::uint16_t SetupComms(const ToolRequest&, std::span<std::uint8_t>);
  std::uint16_t SetLevelShifter(const ToolRequest&, std::span<std::uint8_t>);
  std::uint16_t SetVoltage(const ToolRequest&, std::span<std::uint8_t>);
  std::uint16_t SetToolId(const ToolRequest&, std::span<std::uint8_t>);
  std::uint16_t ConfigI2c(const ToolRequest&, std::span<std::uint8_t>);
  std::uint16_t ConfigBus(const ToolRequest&, std::span<std::uint8_t>);
  std::uint16_t StopBit(const ToolRequest&, std::span<std::uint8_t>);
  std::uint16_t WaitForRdy(const ToolRequest&, std::span<std::uint8_t>);
  std::uint16_t SoftReset(const ToolRequest&, std::span<std::uint8_t>);
  // Test mode and chip I/O.
  std::uint16_t EnterTestMode(const ToolRequest&, std::span<std::uint8_t>);
  std::uint16_t CommsRead(const ToolRequest&, std::span<std::uint8_t>);
  std::uint16_t CommsWrite(const ToolRequest&, std::span<std::uint8_t>);
  std::uint16_t I2cRead(const ToolRequest&, std::span<std::uint8_t>);
  std::uint16_t BurnPulse(const ToolRequest&, std::span<std::uint8_t>);
  std::uint16_t LongBufferBlock(const ToolRequest&, std::span<std::uint8_t>);
  std::uint16_t LongBufferCommit(const ToolRequest&, std::span<std::uint8_t>);
  // Tool information, indicators, lines and relays.
  std::uint16_t GetVersion(const ToolRequest&, std::span<std::uint8_t>);
  std::uint16_t AddOnCheck(const ToolRequest&, std::span<std::uint8_t>);
  std::uint16_t SetLed(const ToolRequest&, std::span<std::uint8_t>);
  std::uint16_t SetHaltCharge(const ToolRequest&, std::span<std::uint8_t>);
  std::uint16_t DetectRfModule(const ToolRequest&, std::span<std::uint8_t>);
  std::uint16_t IoRead(const ToolRequest&, std::span<std::uint8_t>);
  std::uint16_t IoWrite(const ToolRequest&, std::span<std::uint8_t>);
  std::uint16_t SelectDut(const ToolRequest&, std::span<std::uint8_t>);
  std::uint16_t SetRelaySelection(const ToolRequest&, std::span<std::uint8_t>);
  std::uint16_t SetRelays(const ToolRequest&, std::span<std::uint8_t>);
  std::uint16_t GetRelays(const ToolRequest&, std::span<std::uint8_t>);
  std::uint16_t Acknowledge(const ToolRequest&, std::span<std::uint8_t>);
  // Streaming.
  std::uint16_t StartStreaming(const ToolRequest&, std::span<std::uint8_t>);
  std::uint16_t StopStreaming(const ToolRequest&, std::span<std::uint8_t>);
  std::uint16_t SetLongStreamingLength(const ToolRequest&, std::span<std::uint8_t>);
  std::uint16_t StartLongStreaming(const ToolRequest&, std::span<std::uint8_t>);
  std::uint16_t EventMode(const ToolRequest&, std::span<std::uint8_t>);
  std::uint16_t StreamingControl(const ToolRequest&, std::span<std::uint8_t>);
  // Tool memory, SWIM and tester.
  std::uint16_t WriteMemory(const ToolRequest&, std::span<std::uint8_t>);
  std::uint16_t ReadMemory(const ToolRequest&, std::span<std::uint8_t>);
  std::uint16_t SwimEntry(const ToolRequest&, std::span<std::uint8_t>);
  std::uint16_t SwimCommand(const ToolRequest&, std::span<std::uint8_t>);
  std::uint16_t SwimConnect(const ToolRequest&, std::span<std::uint8_t>);
  std::uint16_t SwimLoad(const ToolRequest&, std::span<std::uint8_t>);
  std::uint16_t SwimChecksums(const ToolRequest&, std::span<std::uint8_t>);
  std::uint16_t SwimExit(const ToolRequest&, std::span<std::uint8_t>);
  std::uint16_t SwimCrc(const ToolRequest&, std::span<std::uint8_t>);
  std::uint16_t InitTester(const ToolRequest&, std::span<std::uint8_t>);

  // The bus the configured comms type reaches, or None when no chip can answer on it.
  [[nodiscard]] ChipBus ActiveBus() const;
  [[nodiscard]] bool I2cSelected() const;
  void SwitchDutPower(bool on);
  void BeginStreaming(unsigned frameLength, bool longStreaming);
  [[nodiscard]] std::uint16_t Checksum() const;

  std::uint16_t productId_;
  std::uint32_t firmware_;
  std::uint8_t toolId_ = 0;
  ToolState state_;
  std::unique_ptr<SimChip> chip_;
};

}  // namespace otpix::sim
