#include <optional>

#include "base/IniFile.h"
#include "base/Text.h"
#include "cli/Commands.h"
#include "cli/Interrupt.h"
#include "editor/PlatformInfo.h"
#include "platform/ProcessEnvironment.h"
#include "platform/SteadyClock.h"
#include "platform/updates/CurlHttpClient.h"
#include "platform/updates/FileMd5.h"
#include "platform/updates/UpdateFileSystem.h"
#include "platform/updates/ZipArchiveReader.h"
#include "webupdate/Install.h"
#include "webupdate/MachineSettings.h"
#include "webupdate/UpdateManager.h"

namespace otpix::cli {
namespace {

using namespace webupdate;

std::string ActionName(UpdateAction action) {
  switch (action) {
    case UpdateAction::kDownload:
      return "download";
    case UpdateAction::kInstall:
      return "install";
    case UpdateAction::kNone:
      break;
  }
  return "none";
}

// The check of one run, its downloads and their adapters. The command line downloads one
// installer after the other and starts none.
class UpdatesRun {
 public:
  UpdatesRun(const Invocation& invocation, Transcript& transcript)
      : invocation_(invocation),
        transcript_(transcript),
        machineSettings_(LoadMachineSettings(environment_)),
        source_(ReadUpdateSource(machineSettings_, ProcessVariable)),
        manager_(UpdatesFolder(UpdatesFolderIn(environment_.DataFolder()))) {}

  CommandResult Run();

 private:
  // Whether the version file was read.
  bool Check();
  // The rows --download or --all names; nothing when no row has the name.
  std::optional<std::vector<std::size_t>> ChosenRows() const;
  // Downloads the row's installer when it has none yet, then verifies it; its path, or nothing.
  // An installer of an earlier run that fails its check is downloaded anew.
  std::optional<std::string> Fetch(std::size_t rowIndex);
  void Download(std::size_t rowIndex);
  // The install-ready row's installer once it has passed its checks, or nothing.
  std::optional<std::string> Verified(std::size_t rowIndex);
  CommandResult Listing(const std::map<std::size_t, std::string>& installers) const;

  const Invocation& invocation_;
  Transcript& transcript_;
  platform::ProcessEnvironment environment_;
  platform::SteadyClock clock_;
  platform::UpdateFileSystem files_;
  platform::ZipArchiveReader archive_;
  platform::FileMd5 md5_;
  base::IniFile machineSettings_;
  UpdateSource source_;
  UpdateManager manager_;
};

bool UpdatesRun::Check() {
  const std::optional<std::uint64_t> check = manager_.BeginCheck(true);
  manager_.folder().RemoveUnfinishedDownloads(files_);
  std::vector<std::string> notes;
  const MachineState machine = ReadMachineState(
      machineSettings_, "V" + editor::ProgramVersionText(), manager_.folder(), files_, notes);
  platform::CurlHttpClient http(clock_, source_.extraAuthorities);
  VersionFileContents contents = RunCheckAt(source_, http, machine);
  const bool read = contents.read;
  const AfterCheck after = *manager_.FinishCheck(*check, std::move(contents), {});
  for (const std::string& note : notes) transcript_.AddLine(note, false);
  for (const std::string& note : manager_.messages()) transcript_.AddLine(note, !read);
  if (after.message == CheckMessage::kLatestVersions) {
    transcript_.AddBox(editor::BoxIcon::Information, kLatestVersionsText, editor::BoxButtons::Ok,
                       editor::BoxAnswer::Ok);
  } else if (after.message == CheckMessage::kCheckFailed) {
    transcript_.AddBox(editor::BoxIcon::Warning, kCheckFailedText, editor::BoxButtons::Ok,
                       editor::BoxAnswer::Ok);
  }
  return read;
}

std::optional<std::vector<std::size_t>> UpdatesRun::ChosenRows() const {
  std::vector<std::size_t> chosen;
  const auto& rows = manager_.rows();
  for (std::size_t index = 0; index < rows.size(); ++index) {
    if (invocation_.downloadAll ||
        base::EqualIgnoringCase(rows[index].regName(), *invocation_.download)) {
      chosen.push_back(index);
    }
  }
  if (!invocation_.downloadAll && chosen.empty()) return std::nullopt;
  return chosen;
}

void UpdatesRun::Download(std::size_t rowIndex) {
  UpdateRow& row = manager_.rows()[rowIndex];
  if (row.Press() != RowCommand::kStartDownload) return;
  platform::CurlHttpClient http(clock_, source_.extraAuthorities);
  DownloadJob job({http, archive_, md5_, files_}, manager_.folder());
  const DownloadRequest request = manager_.RequestFor(row);
  DownloadResult result;
  {
    const Activity downloading("the download of " + row.Label(), [&job] { job.Cancel(); });
    result = job.Run(request, {});
  }
  const std::string shown =
      manager_.DownloadFinished(request, row.downloadNumber(), result, files_);
  if (!result.detail.empty()) transcript_.AddLine(row.Label() + ": " + result.detail, true);
  if (!shown.empty()) {
    transcript_.AddBox(editor::BoxIcon::Error, shown, editor::BoxButtons::Ok,
                       editor::BoxAnswer::Ok);
  }
}

std::optional<std::string> UpdatesRun::Fetch(std::size_t rowIndex) {
  const bool downloadedEarlier = manager_.rows()[rowIndex].state() == RowState::kInstall;
  Download(rowIndex);
  std::optional<std::string> installer = Verified(rowIndex);
  if (installer || !downloadedEarlier) return installer;
  Download(rowIndex);
  return Verified(rowIndex);
}

std::optional<std::string> UpdatesRun::Verified(std::size_t rowIndex) {
  UpdateRow& row = manager_.rows()[rowIndex];
  if (row.state() != RowState::kInstall) return std::nullopt;
  std::string error;
  const std::optional<VerifiedInstaller> verified = VerifyInstaller(
      md5_, files_, manager_.folder(), row.link(), manager_.InstallDigestFor(row), error);
  if (!verified) {
    transcript_.AddBox(editor::BoxIcon::Error, error, editor::BoxButtons::Ok,
                       editor::BoxAnswer::Ok);
    manager_.InstallerCheckFailed(row, files_);
    return std::nullopt;
  }
  if (!verified->digestChecked) {
    transcript_.AddLine(row.Label() + ": the installer carries no MD5 checksum to verify it by.",
                        false);
  }
  return verified->path.string();
}

CommandResult UpdatesRun::Listing(const std::map<std::size_t, std::string>& installers) const {
  CommandResult result;
  result.listingName = "updates";
  std::map<std::size_t, const UpdateRow*> rowOfRecord;
  for (const UpdateRow& row : manager_.rows()) rowOfRecord[row.recordIndex()] = &row;
  for (std::size_t index = 0; index < manager_.records().size(); ++index) {
    const UpdateRecord& record = manager_.records()[index];
    const auto row = rowOfRecord.find(index);
    std::string action = ActionName(record.action);
    if (row != rowOfRecord.end()) {
      action = row->second->state() == RowState::kInstall ? "install" : "download";
    }
    ListingRow line{{"regName", record.RegName},
                    {"appName", record.AppName},
                    {"webVersion", record.WebVersion},
                    {"installedVersion", record.CurrentVersion},
                    {"action", action}};
    for (const auto& [rowIndex, installer] : installers) {
      if (manager_.rows()[rowIndex].recordIndex() == index)
        line.emplace_back("installer", installer);
    }
    result.listing.push_back(std::move(line));
  }
  return result;
}

CommandResult UpdatesRun::Run() {
  bool done = Check();
  std::map<std::size_t, std::string> installers;
  if (invocation_.download || invocation_.downloadAll) {
    const std::optional<std::vector<std::size_t>> chosen = ChosenRows();
    if (!chosen) {
      CommandResult bad = Listing({});
      bad.exitStatus = kExitBadInput;
      bad.error = "no update is offered for '" + *invocation_.download + "'";
      return bad;
    }
    for (const std::size_t rowIndex : *chosen) {
      if (InterruptRequested()) {
        done = false;
        break;
      }
      const std::optional<std::string> installer = Fetch(rowIndex);
      if (installer) installers[rowIndex] = *installer;
      done = done && installer.has_value();
    }
  }
  CommandResult result = Listing(installers);
  result.exitStatus = done ? kExitDone : kExitFailed;
  return result;
}

}  // namespace

CommandResult RunUpdatesCommand(RunContext& context) {
  return UpdatesRun(context.invocation, context.transcript).Run();
}

}  // namespace otpix::cli
