#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "sim/SimChip.h"
#include "sim/ToolReport.h"
#include "sim/ToolState.h"
#include "toollink/ToolResults.h"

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
  void Refuse(std::span<const std::uint8_t> request, toollink::ToolResult result,
              Report& reply) const;

  // True while the tool sends measurement reports.
  [[nodiscard]] bool Streaming() const;
  // The next measurement report of the stream (or of a made-up stream when not streaming).
  void NextStreamingReport(Report& report);

 private:
  using Handler = toollink::ToolResult (SimTool::*)(const ToolRequest&, std::span<std::uint8_t>);
  static const std::array<Handler, 256>& Handlers();

  // Set-up and power.
  toollink::ToolResult SetIcType(const ToolRequest&, std::span<std::uint8_t>);
  toollink::ToolResult PowerOn(const ToolRequest&, std::span<std::uint8_t>);
  toollink::ToolResult PowerOff(const ToolRequest&, std::span<std::uint8_t>);
  toollink::ToolResult SetupComms(const ToolRequest&, std::span<std::uint8_t>);
  toollink::ToolResult SetLevelShifter(const ToolRequest&, std::span<std::uint8_t>);
  toollink::ToolResult SetVoltage(const ToolRequest&, std::span<std::uint8_t>);
  toollink::ToolResult SetToolId(const ToolRequest&, std::span<std::uint8_t>);
  toollink::ToolResult ConfigI2c(const ToolRequest&, std::span<std::uint8_t>);
  toollink::ToolResult ConfigBus(const ToolRequest&, std::span<std::uint8_t>);
  toollink::ToolResult StopBit(const ToolRequest&, std::span<std::uint8_t>);
  toollink::ToolResult WaitForRdy(const ToolRequest&, std::span<std::uint8_t>);
  toollink::ToolResult SoftReset(const ToolRequest&, std::span<std::uint8_t>);
  // Test mode and chip I/O.
  toollink::ToolResult EnterTestMode(const ToolRequest&, std::span<std::uint8_t>);
  toollink::ToolResult CommsRead(const ToolRequest&, std::span<std::uint8_t>);
  toollink::ToolResult CommsWrite(const ToolRequest&, std::span<std::uint8_t>);
  toollink::ToolResult I2cRead(const ToolRequest&, std::span<std::uint8_t>);
  toollink::ToolResult BurnPulse(const ToolRequest&, std::span<std::uint8_t>);
  toollink::ToolResult LongBufferBlock(const ToolRequest&, std::span<std::uint8_t>);
  toollink::ToolResult LongBufferCommit(const ToolRequest&, std::span<std::uint8_t>);
  // Tool information, indicators, lines and relays.
  toollink::ToolResult GetVersion(const ToolRequest&, std::span<std::uint8_t>);
  toollink::ToolResult AddOnCheck(const ToolRequest&, std::span<std::uint8_t>);
  toollink::ToolResult SetLed(const ToolRequest&, std::span<std::uint8_t>);
  toollink::ToolResult SetHaltCharge(const ToolRequest&, std::span<std::uint8_t>);
  toollink::ToolResult DetectRfModule(const ToolRequest&, std::span<std::uint8_t>);
  toollink::ToolResult IoRead(const ToolRequest&, std::span<std::uint8_t>);
  toollink::ToolResult IoWrite(const ToolRequest&, std::span<std::uint8_t>);
  toollink::ToolResult SelectDut(const ToolRequest&, std::span<std::uint8_t>);
  toollink::ToolResult SetRelaySelection(const ToolRequest&, std::span<std::uint8_t>);
  toollink::ToolResult SetRelays(const ToolRequest&, std::span<std::uint8_t>);
  toollink::ToolResult GetRelays(const ToolRequest&, std::span<std::uint8_t>);
  toollink::ToolResult Acknowledge(const ToolRequest&, std::span<std::uint8_t>);
  // Streaming.
  toollink::ToolResult StartStreaming(const ToolRequest&, std::span<std::uint8_t>);
  toollink::ToolResult StopStreaming(const ToolRequest&, std::span<std::uint8_t>);
  toollink::ToolResult SetLongStreamingLength(const ToolRequest&, std::span<std::uint8_t>);
  toollink::ToolResult StartLongStreaming(const ToolRequest&, std::span<std::uint8_t>);
  toollink::ToolResult EventMode(const ToolRequest&, std::span<std::uint8_t>);
  toollink::ToolResult StreamingControl(const ToolRequest&, std::span<std::uint8_t>);
  // Tool memory, SWIM and tester.
  toollink::ToolResult WriteMemory(const ToolRequest&, std::span<std::uint8_t>);
  toollink::ToolResult ReadMemory(const ToolRequest&, std::span<std::uint8_t>);
  toollink::ToolResult SwimEntry(const ToolRequest&, std::span<std::uint8_t>);
  toollink::ToolResult SwimCommand(const ToolRequest&, std::span<std::uint8_t>);
  toollink::ToolResult SwimConnect(const ToolRequest&, std::span<std::uint8_t>);
  toollink::ToolResult SwimLoad(const ToolRequest&, std::span<std::uint8_t>);
  toollink::ToolResult SwimChecksums(const ToolRequest&, std::span<std::uint8_t>);
  toollink::ToolResult SwimExit(const ToolRequest&, std::span<std::uint8_t>);
  toollink::ToolResult SwimCrc(const ToolRequest&, std::span<std::uint8_t>);
  toollink::ToolResult InitTester(const ToolRequest&, std::span<std::uint8_t>);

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
