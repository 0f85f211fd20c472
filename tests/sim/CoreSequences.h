#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

#include "toollink/KelvraHidTool.h"

// The tool-operation sequences with which the program drives each core (set-up, test-mode
// entry, version, normal and margin read, burn), written out here so the tests can drive the
// simulated chips the way the drivers do, and leave steps out on purpose.
namespace otpix::sim::testing {

using toollink::TKelvraHidTool;
using toollink::TKvrByteArray;

// One tool operation of a burn, tagged with the bank it belongs to (-1: shared preparation).
struct BurnStepOp {
  int bank;
  std::function<toollink::ToolResult()> run;
};

class CoreSequences {
 public:
  explicit CoreSequences(TKelvraHidTool& tool) : tool_(tool) {}
  virtual ~CoreSequences() = default;

  [[nodiscard]] virtual int Banks() const = 0;
  virtual toollink::ToolResult SetUp() = 0;
  // Enters test mode and checks the acknowledgement (4 when it is not 0xA5).
  virtual toollink::ToolResult Enter() = 0;
  virtual toollink::ToolResult Version(std::uint16_t& id) = 0;
  virtual toollink::ToolResult ReadBank(int bank, bool margin, std::uint8_t& value) = 0;
  // Every step of burning these fuses, in order.
  [[nodiscard]] virtual std::vector<BurnStepOp> BurnPlan(std::uint64_t fuses) = 0;

  // Set-up and entry together, as a connection does.
  toollink::ToolResult Connect();
  // All banks into one value.
  toollink::ToolResult Read(bool margin, std::uint64_t& fuses);
  // Runs the burn plan, leaving out the last step of skippedBank when one is given.
  toollink::ToolResult Burn(std::uint64_t fuses, std::optional<int> skippedBank = {});

 protected:
  TKelvraHidTool& tool_;
  TKvrByteArray buffer_{};

  // CommsWrite of these bytes; the bytes clocked back are left in buffer_.
  toollink::ToolResult Write(std::initializer_list<std::uint8_t> bytes);
  toollink::ToolResult ReadByte(std::uint8_t& value);
  toollink::ToolResult Pulse(std::uint8_t voltage, std::uint8_t time, std::uint8_t pin,
                             std::uint8_t vdd) {
    return tool_.FuseBurnConnect(voltage, time, pin, vdd);
  }
};

// The sequences of the core of this chip name; the I2C cores use the given address.
[[nodiscard]] std::unique_ptr<CoreSequences> SequencesFor(const char* chip, TKelvraHidTool& tool,
                                                          std::uint8_t i2cAddress);

// The KVR504 sequences, downloading this program block at test-mode entry.
[[nodiscard]] std::unique_ptr<CoreSequences> RamProgramSequences(TKelvraHidTool& tool,
                                                                 std::uint8_t i2cAddress,
                                                                 std::vector<std::uint8_t> program);

// The first failure of commands that have all run, one after the other as listed.
toollink::ToolResult FirstFailure(std::initializer_list<toollink::ToolResult> results);

}  // namespace otpix::sim::testing
