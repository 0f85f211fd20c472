#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "webupdate/Ports.h"

namespace otpix::webupdate {

// How much an update archive may unpack to.
struct ArchiveLimits {
  std::uint64_t maxTotalBytes = std::uint64_t{2} << 30;
  std::size_t maxEntries = 10'000;
};

// The one installer an archive holds: the entry to write out and the file name it gets once the
// folders in front of it are dropped.
struct InstallerInArchive {
  std::string entryName;
  std::string fileName;
  std::uint64_t size = 0;
};

// Checks an archive's listing before anything is written. The archive is refused when it holds a
// link or other special entry, an absolute name or a ".." part, two files of the same name once
// folders are dropped (letter case ignored), too many entries or more bytes than the limit; it
// must hold exactly one installer (.deb or .AppImage); the failure says why there is none.
base::Result<InstallerInArchive> FindInstaller(const std::vector<ArchiveEntry>& entries,
                                               const ArchiveLimits& limits);

}  // namespace otpix::webupdate
