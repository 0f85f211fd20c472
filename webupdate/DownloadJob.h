#pragma once

#include <atomic>
#include <filesystem>
#include <string>

#include "webupdate/ArchiveCheck.h"
#include "webupdate/Ports.h"
#include "webupdate/UpdateRow.h"
#include "webupdate/UpdatesFolder.h"

namespace otpix::webupdate {

// What to download: one record's offered installer.
struct DownloadRequest {
  std::string regName;
  std::string link;
  std::string expectedDigest;  // the version file's digest field
  std::string version{};       // the version the link offers, remembered with the installer
};

struct DownloadResult {
  DownloadOutcome outcome = DownloadOutcome::kFailed;
  // The verified installer in the program's folder; after a digest mismatch the installer's name.
  std::filesystem::path installer;
  std::string digest;  // the digest the installer was checked against; empty when none
  std::string detail;  // why it did not succeed, for the message list
};

struct DownloadLimits {
  TransferLimits transfer{.maxBytes = std::uint64_t{512} << 20};
  ArchiveLimits archive{};
};

struct DownloadPorts {
  HttpClient& http;  // this download's own client, so that Cancel() ends only this download
  ArchiveReader& archive;
  Md5Hasher& hasher;
  UpdateFiles& files;
};

// One download, from the address to a verified installer in the program's folder. Everything
// happens in a fresh work folder beside the installer an earlier download left, which is
// replaced only once the new installer has passed every check; a failed or cancelled download
// removes its work folder and nothing else (one left by a killed run is swept by the next).
// The installer is unpacked only up to the size the archive's listing declares for it.
// Remembering the installer in updates.ini is left to the caller.
class DownloadJob {
 public:
  DownloadJob(DownloadPorts ports, UpdatesFolder folder, DownloadLimits limits = {})
      : ports_(ports), folder_(std::move(folder)), limits_(limits) {}

  DownloadResult Run(const DownloadRequest& request, const HttpClient::Progress& progress);
  // Ends the download soon, also while it unpacks, and Run() then returns kCancelled once the
  // work folder is removed; may be called from any thread (the window's Cancel, an interrupt).
  void Cancel();

 private:
  DownloadResult Fetch(const DownloadRequest& request, const std::filesystem::path& workFolder,
                       const HttpClient::Progress& progress);

  DownloadPorts ports_;
  UpdatesFolder folder_;
  DownloadLimits limits_;
  std::atomic<bool> cancelled_{false};
};

}  // namespace otpix::webupdate
