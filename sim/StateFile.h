#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The state file keeps the simulated chips' fuses between program runs, as JSON:
//   {"format": "otpix-sim-state", "version": 1,
//    "chips": [{"tool": "A1B2", "chip": "KSC536", "fuses": "000003000000"}]}
// A chip is known by the serial number of its tool and its name; fuses are hexadecimal.
namespace otpix::sim {

struct ChipState {
  std::string tool;
  std::string chip;
  std::uint64_t fuses = 0;
};

struct StateRead {
  std::vector<ChipState> chips;
  std::string error;  // empty when the text was valid
};

[[nodiscard]] StateRead ParseState(std::string_view text);
[[nodiscard]] std::string FormatState(const std::vector<ChipState>& chips);

// Reads the file; a file that does not exist holds no chips and is no error.
[[nodiscard]] StateRead ReadStateFile(const std::filesystem::path& path);
// Writes the file atomically (a temporary file beside it, then renamed over it), so a reader
// never sees half a file. Returns an error text, empty on success.
[[nodiscard]] std::string WriteStateFile(const std::filesystem::path& path,
                                         const std::vector<ChipState>& chips);

}  // namespace otpix::sim
