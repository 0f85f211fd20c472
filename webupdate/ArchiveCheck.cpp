/*
 * Vets an archive listing entry by entry before anything is unpacked. Each entry is checked for
 * unsafe kinds and names; files are then summed and matched by their folder-free, lower-cased
 * name, and exactly one installer must remain. The first problem found ends the check with a
 * reason.
 */
#include "webupdate/ArchiveCheck.h"

#include <algorithm>
#include <set>
#include <string_view>

#include "base/Text.h"
#include "webupdate/InstallerKind.h"

namespace otpix::webupdate {
namespace {

// Archives made on Windows may separate folders with backslashes.
constexpr std::string_view kSeparators = "/\\";

bool IsAbsoluteName(std::string_view name) {
  const bool driveLetter = name.size() >= 2 && name[1] == ':';
  // An empty name counts as absolute and is refused; "C:x" is caught by the colon in second place.
  return name.empty() || kSeparators.find(name.front()) != std::string_view::npos || driveLetter;
}

bool HasParentPart(std::string_view name) {
  while (!name.empty()) {
    const std::size_t end = name.find_first_of(kSeparators);
    // Each part between separators is compared whole, so "a/../b" is refused but "a..b" is not.
    if (name.substr(0, end) == "..") return true;
    if (end == std::string_view::npos) break;
    name.remove_prefix(end + 1);
  }
  return false;
}

std::string_view FlatName(std::string_view name) {
  const std::size_t lastSeparator = name.find_last_of(kSeparators);
  // A name ending in a separator flattens to empty, which IsUsableFileName refuses for files.
  return lastSeparator == std::string_view::npos ? name : name.substr(lastSeparator + 1);
}

bool IsUsableFileName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." &&
         std::none_of(name.begin(), name.end(),
                      [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

// Why the entry makes the archive unsafe to unpack, or empty.
std::string EntryFault(const ArchiveEntry& entry) {
  // The checks run in this order, so an entry failing several reports only the first.
  if (entry.type == EntryType::kOther) return "\"" + entry.name + "\" is a link or special file";
  if (IsAbsoluteName(entry.name)) return "\"" + entry.name + "\" is an absolute name";
  if (HasParentPart(entry.name)) return "\"" + entry.name + "\" leads out of its folder";
  if (entry.type == EntryType::kFile && !IsUsableFileName(FlatName(entry.name))) {
    return "\"" + entry.name + "\" is no usable file name";
  }
  return {};
}

}  // namespace

base::Result<InstallerInArchive> FindInstaller(const std::vector<ArchiveEntry>& entries,
                                               const ArchiveLimits& limits) {
  if (entries.size() > limits.maxEntries) {
    return base::Failure{"The archive holds more than " + std::to_string(limits.maxEntries) +
                         " entries."};
  }
  std::uint64_t total = 0;
  std::set<std::string> flatNames;
  std::vector<InstallerInArchive> installers;
  for (const ArchiveEntry& entry : entries) {
    if (const std::string fault = EntryFault(entry); !fault.empty()) {
      return base::Failure{"The archive is refused: " + fault + "."};
    }
    if (entry.type != EntryType::kFile) continue;
    // Capping each size at the limit plus one keeps the sum from wrapping: total is at most the
    // limit before the add, so at most twice the limit plus one after it.
    total += std::min(entry.size, limits.maxTotalBytes + 1);
    if (total > limits.maxTotalBytes) {
      return base::Failure{"The archive unpacks to more than " +
                           std::to_string(limits.maxTotalBytes) + " bytes."};
    }
    const std::string_view flat = FlatName(entry.name);
    // Folders are dropped and case is ignored, so "a/Setup.deb" and "b/setup.DEB" clash; only
    // files are compared.
    if (!flatNames.insert(base::ToLower(flat)).second) {
      return base::Failure{"The archive is refused: it holds \"" + std::string(flat) + "\" twice."};
    }
    if (InstallerKindOf(flat)) installers.push_back({entry.name, std::string(flat), entry.size});
  }
  if (installers.size() != 1) {
    return base::Failure{installers.empty() ? "The archive holds no installer."
                                            : "The archive holds more than one installer."};
  }
  return installers.front();
}

}  // namespace otpix::webupdate
