/*
 * Carries one offered installer from its link to the program's folder. Run checks the request and
 * makes a work folder, Fetch downloads the archive, picks and unpacks the installer and checks its
 * digest, and Run then moves the result over the program's folder and removes the work folder
 * whatever happened. Cancel sets an atomic flag and cancels the HTTP client; Fetch tests the flag
 * between steps and hands it to the extractor, so a cancel turns a later outcome into kCancelled.
 */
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
  // The name becomes a folder name, so it is checked before any path is built from it.
  if (!IsProgramName(request.regName)) {
    return Failed(DownloadOutcome::kFailed,
                  "\"" + request.regName + "\" cannot name a program's folder.");
  }
  if (request.link.empty()) {
    return Failed(DownloadOutcome::kFailed,
                  "The version file offers no download for " + request.regName + ".");
  }
  const std::filesystem::path programFolder = folder_.ProgramFolder(request.regName);
  const base::Result<WorkFolder> workFolder =
      folder_.CreateWorkFolder(ports_.files, request.regName);
  if (!workFolder) return Failed(DownloadOutcome::kFailed, workFolder.Reason());

  DownloadResult result = Fetch(request, workFolder->path, progress);
  // A cancel arriving after Fetch succeeded still wins, so nothing is moved into the program's
  // folder.
  if (result.outcome == DownloadOutcome::kSucceeded && cancelled_) {
    result = Failed(DownloadOutcome::kCancelled, "The download was cancelled.");
  }
  if (result.outcome == DownloadOutcome::kSucceeded) {
    // The installer keeps its unpacked file name; Replace moves it over any earlier installer of
    // that name in one step.
    const std::filesystem::path target = programFolder / result.installer.filename();
    if (const base::Status replaced = ports_.files.Replace(result.installer, target);
        replaced.Ok()) {
      result.installer = target;
    } else {
      result = Failed(DownloadOutcome::kFailed, replaced.Reason());
    }
  }
  // Reached on every path once the work folder exists, including a failed Replace.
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
  const base::Status downloaded =
      ports_.http.Download(request.link, limits_.transfer, archive, progress);
  if (auto cancelled = stopped()) return *cancelled;  // a cancel ends the transfer as failed
  if (!downloaded.Ok()) return Failed(DownloadOutcome::kFailed, downloaded.Reason());

  const base::Result<std::vector<ArchiveEntry>> entries = ports_.archive.List(archive);
  // An unreadable listing, no suitable entry and a failed unpack all report kNoInstaller rather
  // than kFailed.
  if (!entries) return Failed(DownloadOutcome::kNoInstaller, entries.Reason());
  const base::Result<InstallerInArchive> installer = FindInstaller(*entries, limits_.archive);
  if (!installer) return Failed(DownloadOutcome::kNoInstaller, installer.Reason());
  const std::filesystem::path unpacked = workFolder / installer->fileName;
  if (const base::Status extracted = ports_.archive.Extract(archive, installer->entryName, unpacked,
                                                            installer->size, cancelled_);
      !extracted.Ok()) {
    // The extractor stops on the flag, so its failure is reported as a cancel whenever the flag is
    // set.
    if (auto cancelled = stopped()) return *cancelled;
    return Failed(DownloadOutcome::kNoInstaller, extracted.Reason());
  }
  ports_.files.RemoveAll(archive);
  if (auto cancelled = stopped()) return *cancelled;

  DownloadResult result;
  if (DigestExpected(request.expectedDigest)) {
    const std::optional<std::string> digest = ports_.hasher.FileDigest(unpacked);
    if (!digest || !DigestMatches(request.expectedDigest, *digest)) {
      // On a mismatch the result keeps only the installer's file name, since the unpacked file
      // goes with the work folder.
      result = Failed(DownloadOutcome::kDigestMismatch,
                      "The installer's MD5 digest is " + digest.value_or("unreadable") +
                          ", the version file names " + request.expectedDigest + ".");
      result.installer = installer->fileName;
      return result;
    }
    // The digest is recorded only when one was checked; otherwise it stays empty.
    result.digest = request.expectedDigest;
  }
  result.outcome = DownloadOutcome::kSucceeded;
  result.installer = unpacked;
  return result;
}

}  // namespace otpix::webupdate
