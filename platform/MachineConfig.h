#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace otpix::platform {

// Read-only settings of the computer that other programs install (where a program lives, which
// version is installed): an INI file of sections with key=value lines.
class MachineConfig {
 public:
  struct Entry {
    std::string key;
    std::string value;
  };
  struct Section {
    std::string name;
    std::vector<Entry> entries;
  };

  explicit MachineConfig(std::vector<Section> sections) : sections_(std::move(sections)) {}

  // Section names in file order, each once, letter case kept.
  std::vector<std::string> SectionNames() const;
  // The value of key in the section named exactly so (case included); keys ignore letter case.
  // The first line of a key counts.
  [[nodiscard]] std::optional<std::string> Value(std::string_view section,
                                                 std::string_view key) const;

 private:
  std::vector<Section> sections_;
};

// Reads INI text. Lines are trimmed; empty lines and lines starting with ';' or '#' are
// comments; "[name]" opens a section; "key=value" adds an entry (a value in double quotes loses
// them); entries before the first section and lines of any other shape are ignored.
[[nodiscard]] MachineConfig ParseMachineConfig(std::string_view text);

// Reads the file; nothing when it cannot be read.
[[nodiscard]] std::optional<MachineConfig> ReadMachineConfig(const std::filesystem::path& path);

// Where the computer's settings are: $KELVRA_SOFTWARE_INI when set and not empty, otherwise
// /etc/kelvra/software.ini.
[[nodiscard]] std::filesystem::path MachineConfigPath();

}  // namespace otpix::platform
