#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

namespace otpix::sim {

// A command that the tool answers with a chosen error code.
struct CommandError {
  std::uint8_t command = 0;
  std::uint16_t code = 0;
};

// Faults of a simulated tool, counted in exchanges (one request written = one exchange, the
// first being 1).
struct ToolFaults {
  std::optional<unsigned> silentFrom;         // no reply from this exchange on
  std::optional<std::uint8_t> silentCommand;  // no reply to this command
  std::vector<CommandError> errors;           // these commands are refused with their codes
  std::optional<unsigned> unplugAfter;        // the tool is pulled out after this exchange
  unsigned interleavedReports = 0;            // streaming reports sent before every reply
  bool staleReplies = false;                  // replies of kind 0xD carrying an old message ID
  std::chrono::milliseconds latency{0};       // time each report takes, in either direction
};

}  // namespace otpix::sim
