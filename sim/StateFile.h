#pragma once

#include <cstddef>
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

// A state file holds a few lines per chip; anything larger is no state file of this program,
// and a file that would grow larger is not written.
inline constexpr std::size_t kMaxStateFileBytes = 1 << 20;

[[nodiscard]] StateRead ParseState(std::string_view text);
[[nodiscard]] std::string FormatState(const std::vector<ChipState>& chips);

// The file a state file's name reaches, symbolic links resolved, so that every name of one file
// shares its locks.
[[nodiscard]] std::filesystem::path RealStateFile(const std::filesystem::path& path);

// Reads the file; a file that does not exist holds no chips and is no error. Anything but a
// regular file of at most kMaxStateFileBytes is refused.
[[nodiscard]] StateRead ReadStateFile(const std::filesystem::path& path);

// Records the fuses of these chips in the file and keeps every other chip it holds, so runs that
// share the file never lose each other's burns: under an exclusive lock the file is read again,
// the chips are merged in by tool and chip name (fuses only ever get burned, so a chip keeps the
// fuses of both), and the file is replaced atomically. Chips that would make the file larger than
// kMaxStateFileBytes leave it as it is. Returns an error text, empty on success.
[[nodiscard]] std::string UpdateStateFile(const std::filesystem::path& path,
                                          const std::vector<ChipState>& chips);

}  // namespace otpix::sim
