/*
 * Parses INI text into an ordered list of sections of key-value pairs, looks values up with letter
 * case ignored, edits them in place and writes the whole model back through an atomic file write.
 * Comments and unrecognised lines are dropped while parsing, so Text and Save emit only sections
 * and entries, each section followed by a blank line.
 */
#include "base/IniFile.h"

#include <algorithm>
#include <sstream>

#include "base/AtomicFile.h"
#include "base/Text.h"

namespace otpix::base {

IniFile IniFile::Parse(std::string_view text) {
  IniFile file;
  Section* current = nullptr;
  std::istringstream lines{std::string(text)};
  for (std::string raw; std::getline(lines, raw);) {
    const std::string_view line = Trim(raw);
    if (line.empty() || line.front() == ';') continue;
    // A repeated section name, even in another letter case, reopens the existing section, so its
    // entries merge instead of forming a second section.
    if (line.front() == '[' && line.back() == ']') {
      const std::string_view name = Trim(line.substr(1, line.size() - 2));
      current = file.FindSection(name);
      if (current == nullptr)
        current = &file.sections_.emplace_back(Section{std::string(name), {}});
      continue;
    }
    const auto equals = line.find('=');
    // Key lines before any section, and lines without '=', are dropped. Only the first '=' splits,
    // so "A=b=c" gives key "A" and value "b=c".
    if (current == nullptr || equals == std::string_view::npos) continue;
    current->entries.emplace_back(std::string(Trim(line.substr(0, equals))),
                                  std::string(Trim(line.substr(equals + 1))));
  }
  return file;
}

Result<IniFile> IniFile::Load(const std::filesystem::path& path) {
  const Result<std::string> text = ReadRegularFile(path.string(), kMaxBytes);
  if (!text) return text.Error();
  return Parse(*text);
}

IniFile::Section* IniFile::FindSection(std::string_view name) {
  // An exact match is taken first, then the first match that ignores case. With sections "abc" and
  // "ABC", FindSection("ABC") returns the second.
  auto found = std::ranges::find(sections_, name, &Section::name);
  if (found == sections_.end()) {
    found = std::ranges::find_if(
        sections_, [&](const Section& section) { return EqualIgnoringCase(section.name, name); });
  }
  return found == sections_.end() ? nullptr : &*found;
}

bool IniFile::HasSectionExactly(std::string_view name) const {
  return std::ranges::find(sections_, name, &Section::name) != sections_.end();
}

const IniFile::Section* IniFile::FindSection(std::string_view name) const {
  // Shares the lookup with the non-const overload; the cast only allows the call, and nothing is
  // modified.
  return const_cast<IniFile*>(this)->FindSection(name);
}

std::optional<std::string> IniFile::Value(std::string_view section, std::string_view key) const {
  const Section* found = FindSection(section);
  if (found == nullptr) return std::nullopt;
  // The first key equal without regard to case wins, so a later duplicate is never returned.
  for (const auto& [name, value] : found->entries) {
    if (EqualIgnoringCase(name, key)) return value;
  }
  return std::nullopt;
}

std::vector<std::string> IniFile::Keys(std::string_view section) const {
  std::vector<std::string> keys;
  if (const Section* found = FindSection(section)) {
    for (const auto& entry : found->entries) keys.push_back(entry.first);
  }
  return keys;
}

void IniFile::SetValue(std::string_view section, std::string_view key, std::string_view value) {
  Section* target = FindSection(section);
  // A missing section is appended under the name as given.
  if (target == nullptr) target = &sections_.emplace_back(Section{std::string(section), {}});
  for (auto& [name, old] : target->entries) {
    // Only the first matching key is overwritten, keeping the spelling it was read with.
    if (EqualIgnoringCase(name, key)) {
      old = value;
      return;
    }
  }
  target->entries.emplace_back(std::string(key), std::string(value));
}

std::string IniFile::Text() const {
  std::string text;
  for (const Section& section : sections_) {
    text += "[" + section.name + "]\n";
    for (const auto& [name, value] : section.entries) text += name + "=" + value + "\n";
    text += "\n";
  }
  return text;
}

Status IniFile::Save(const std::filesystem::path& path) const {
  return WriteFileAtomically(path.string(), Text());
}

}  // namespace otpix::base
