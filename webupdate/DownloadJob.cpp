#include "webupdate/DownloadJob.h"

#include <optional>
#include <vector>

#include "webupdate/Digest.h"
#include "webupdate/UpdatesIni.h"

namespace otpix::webupdate {
namespace {

constexpr const char* kArchiveName = "TempFile.zip";

DownloadResult Failed(DownloadOutcome outcome, std::string detail) {
  DownloadResult result;
  result.outcome = outcome;
  result.detail = std::move(detail);
  return result;
}

}  // namespace

void DownloadJob::Cancel() {
  cancelled_ = true;
  ports_.http.Cancel();
}

DownloadResult DownloadJob::Run(const DownloadRequest& request,
                                const HttpClient::Progress& progress) {
  if (!IsProgramName(request.regName)) {
    return Failed(DownloadOutcome::kFailed,
                  "\"" + request.regName + "\" cannot name a program's folder.");
  }
  if (request.link.empty()) {
    return Failed(DownloadOutcome::kFailed,
                  "The version file offers no download for " + request.regName + ".");
  }
  const std::filesystem::path programFolder = folder_.ProgramFolder(request.regName);
  std::string error;
  const std::optional<WorkFolder> workFolder =
      folder_.CreateWorkFolder(ports_.files, request.regName, error);
  if (!workFolder) return Failed(DownloadOutcome::kFailed, error);

  DownloadResult result = Fetch(request, workFolder->path, progress);
  if (result.outcome == DownloadOutcome::kSucceeded && cancelled_) {
    result = Failed(DownloadOutcome::kCancelled, "The download was cancelled.");
  }
  if (result.outcome == DownloadOutcome::kSucceeded) {
    const std::filesystem::path target = programFolder / result.installer.filename();
    if (ports_.files.Replace(result.installer, target, error)) {
      result.installer = target;
    } else {
      result = Failed(DownloadOutcome::kFailed, error);
    }
  }
  ports_.files.RemoveAll(workFolder->path);
  return result;
}

DownloadResult DownloadJob::Fetch(const DownloadRequest& request,
                                  const std::filesystem::path& workFolder,
                                  const HttpClient::Progress& progress) {
  const auto stopped = [this] {
    return cancelled_
               ? std::optional(Failed(DownloadOutcome::kCancelled, "The download was cancelled."))
               : std::nullopt;
  };
  if (auto cancelled = stopped()) return *cancelled;
  const std::filesystem::path archive = workFolder / kArchiveName;
  std::string error;
  switch (ports_.http.Download(request.link, limits_.transfer, archive, progress, error)) {
    case TransferResult::kDone:
      break;
    case TransferResult::kCancelled:
      return Failed(DownloadOutcome::kCancelled, "The download was cancelled.");
    case TransferResult::kFailed:
      return Failed(DownloadOutcome::kFailed, error);
  }
  if (auto cancelled = stopped()) return *cancelled;

  const std::optional<std::vector<ArchiveEntry>> entries = ports_.archive.List(archive, error);
  if (!entries) return Failed(DownloadOutcome::kNoInstaller, error);
  const std::optional<InstallerInArchive> installer =
      FindInstaller(*entries, limits_.archive, error);
  if (!installer) return Failed(DownloadOutcome::kNoInstaller, error);
  const std::filesystem::path unpacked = workFolder / installer->fileName;
  if (!ports_.archive.Extract(archive, installer->entryName, unpacked, installer->size, cancelled_,
                              error)) {
    if (auto cancelled = stopped()) return *cancelled;
    return Failed(DownloadOutcome::kNoInstaller, error);
  }
  ports_.files.RemoveAll(archive);
  if (auto cancelled = stopped()) return *cancelled;

  DownloadResult result;
  if (DigestExpected(request.expectedDigest)) {
    const std::optional<std::string> digest = ports_.hasher.FileDigest(unpacked);
    if (!digest || !DigestMatches(request.expectedDigest, *digest)) {
      result = Failed(DownloadOutcome::kDigestMismatch,
                      "The installer's MD5 digest is " + digest.value_or("unreadable") +
                          ", the version file names " + request.expectedDigest + ".");
      result.installer = installer->fileName;
      return result;
    }
    result.digest = request.expectedDigest;
  }
  result.outcome = DownloadOutcome::kSucceeded;
  result.installer = unpacked;
  return result;
}

}  // namespace otpix::webupdate
