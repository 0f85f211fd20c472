/*
 * Parses INI text line by line into sections of key/value entries kept in file order, and answers
 * lookups by scanning that stored list. ReadMachineConfig loads a regular file whole and hands its
 * text to the parser; MachineConfigPath picks the file from the environment or a fixed default.
 */
#include "platform/MachineConfig.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace otpix::platform {
namespace {

std::string_view Trim(std::string_view text) {
  // The cast to unsigned char keeps std::isspace defined for bytes above 127; trimming also drops
  // the '\r' of CRLF line ends.
  const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  // The four-iterator std::equal is false when the lengths differ, so "Path" matches "path" but
  // not "path2".
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

std::string_view Unquoted(std::string_view value) {
  // Only a value quoted at both ends loses its quotes; a lone '"' or '"abc' stays as it is.
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

}  // namespace

std::vector<std::string> MachineConfig::SectionNames() const {
  std::vector<std::string> names;
  for (const auto& section : sections_) {
    // A name used by several sections is listed once, at its first place.
    if (std::find(names.begin(), names.end(), section.name) == names.end()) {
      names.push_back(section.name);
    }
  }
  return names;
}

std::optional<std::string> MachineConfig::Value(std::string_view section,
                                                std::string_view key) const {
  // Every section of that name is searched in file order, so with two [A] sections the first one
  // wins for a key both contain.
  for (const auto& candidate : sections_) {
    if (candidate.name != section) continue;
    for (const auto& entry : candidate.entries) {
      if (EqualIgnoringCase(entry.key, key)) return entry.value;
    }
  }
  return std::nullopt;
}

MachineConfig ParseMachineConfig(std::string_view text) {
  std::vector<MachineConfig::Section> sections;
  std::istringstream lines{std::string(text)};
  std::string raw;
  while (std::getline(lines, raw)) {
    const std::string_view line = Trim(raw);
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    if (line.front() == '[' && line.back() == ']') {
      sections.push_back({std::string(Trim(line.substr(1, line.size() - 2))), {}});
      continue;
    }
    // The first '=' splits the line, so "cmd=a=b" gives key "cmd" and value "a=b".
    const auto equals = line.find('=');
    if (equals == std::string_view::npos || sections.empty()) continue;
    const std::string_view key = Trim(line.substr(0, equals));
    if (key.empty()) continue;
    sections.back().entries.push_back(
        {std::string(key), std::string(Unquoted(Trim(line.substr(equals + 1))))});
  }
  return MachineConfig(std::move(sections));
}

std::optional<MachineConfig> ReadMachineConfig(const std::filesystem::path& path) {
  // A folder opens like a file here but reads as empty; it is no settings file.
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::ostringstream content;
  content << file.rdbuf();
  if (file.bad()) return std::nullopt;
  return ParseMachineConfig(content.str());
}

std::filesystem::path MachineConfigPath() {
  const char* overridden = std::getenv("KELVRA_SOFTWARE_INI");
  if (overridden != nullptr && *overridden != '\0') return overridden;
  return "/etc/kelvra/software.ini";
}

}  // namespace otpix::platform
