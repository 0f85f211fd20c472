/*
 * Builds one version-file check from parts moved in at construction and runs it; `files` is only
 * referenced, so its object must outlive the run.
 */
#include "webupdate/CheckRun.h"

namespace otpix::webupdate {

CheckRun::CheckRun(std::uint64_t number, std::unique_ptr<HttpClient> http, UpdateSource source,
                   MachineState machine, UpdatesFolder folder, UpdateFiles& files,
                   std::vector<std::string> notes)
    : number_(number),
      http_(std::move(http)),
      source_(std::move(source)),
      machine_(std::move(machine)),
      folder_(std::move(folder)),
      files_(files),
      notes_(std::move(notes)) {}

VersionFileContents CheckRun::Run() {
  // Leftovers of interrupted downloads are swept before the check fetches anything.
  folder_.RemoveUnfinishedDownloads(files_);
  return RunCheckAt(source_, *http_, machine_);
}

}  // namespace otpix::webupdate
