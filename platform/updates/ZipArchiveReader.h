#pragma once

#include "webupdate/Ports.h"

namespace otpix::platform {

// Reads the zip archives of updates in-process with libarchive: no outside unpacker that could
// stop and wait for an answer.
class ZipArchiveReader final : public webupdate::ArchiveReader {
 public:
  base::Result<std::vector<webupdate::ArchiveEntry>> List(
      const std::filesystem::path& archive) override;
  base::Status Extract(const std::filesystem::path& archive, const std::string& name,
                       const std::filesystem::path& target, std::uint64_t maxBytes,
                       const std::atomic<bool>& cancelled) override;
};

}  // namespace otpix::platform
