#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Status.h"

namespace otpix::base {

// A small INI file: "[Section]" lines and "Key=Value" lines; section and key names compare
// without regard to letter case, as on the platform the files come from. Lines starting with ';'
// and lines without '=' are kept out of the model.
class IniFile {
 public:
  static IniFile Parse(std::string_view text);
  // Settings files are small; anything larger is no INI file of this program.
  static constexpr std::size_t kMaxBytes = 1 << 20;
  // A failure when the file is no regular file of at most kMaxBytes or cannot be read.
  static Result<IniFile> Load(const std::filesystem::path& path);

  // Whether a section of exactly this name, letter case included, exists.
  [[nodiscard]] bool HasSectionExactly(std::string_view name) const;
  // A section of exactly this name is preferred over one that differs in letter case.
  [[nodiscard]] std::optional<std::string> Value(std::string_view section,
                                                 std::string_view key) const;
  // The keys of the section in file order, as written (a key may appear twice).
  [[nodiscard]] std::vector<std::string> Keys(std::string_view section) const;
  void SetValue(std::string_view section, std::string_view key, std::string_view value);

  [[nodiscard]] std::string Text() const;
  // Writes a temporary file beside the target and renames it over the target, so a failed
  // write never leaves a half-written file.
  [[nodiscard]] Status Save(const std::filesystem::path& path) const;

 private:
  struct Section {
    std::string name;
    std::vector<std::pair<std::string, std::string>> entries;
  };
  Section* FindSection(std::string_view name);
  const Section* FindSection(std::string_view name) const;

  std::vector<Section> sections_;
};

}  // namespace otpix::base
