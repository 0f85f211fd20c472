/*
 * Runs the updates command. It checks the version file, can download the installers of chosen rows
 * one after another, and lists every update record with its action and any installer path.
 * UpdatesRun owns the Updates session and refers to its model; each row's state after a step
 * decides the next step. Boxes the model raises go into the transcript and every question is
 * declined, so no installer is started. Each download runs inside an Activity that holds a
 * callback to cancel it.
 */
#include <optional>

#include "base/Text.h"
#include "cli/Commands.h"
#include "cli/Interrupt.h"
#include "session/ThisProcess.h"
#include "session/Updates.h"
#include "session/UpdatesBoxes.h"
#include "webupdate/MachineSettings.h"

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

// The check of one run and its downloads. The command line downloads one installer after the
// other and starts none.
class UpdatesRun {
 public:
  // model_ is bound to updates_.Model(), which relies on updates_ being declared before model_.
  // boxes_ routes every box to Box on this object.
  UpdatesRun(const Invocation& invocation, Transcript& transcript)
      : invocation_(invocation),
        transcript_(transcript),
        updates_(session::ThisProcess().DataFolder(),
                 webupdate::LoadMachineSettings(session::ThisProcess())),
        model_(updates_.Model()),
        boxes_([this](editor::BoxIcon icon, const std::string& text, editor::BoxButtons buttons) {
          return Box(icon, text, buttons);
        }) {}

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
  // The box goes into the transcript; the command line starts no installer, so it declines
  // every question.
  editor::BoxAnswer Box(editor::BoxIcon icon, const std::string& text, editor::BoxButtons buttons);

  const Invocation& invocation_;
  Transcript& transcript_;
  session::Updates updates_;
  UpdatesModel& model_;
  session::UpdatesBoxes boxes_;
};

// The check's notes are plain lines, while the version file's messages count as errors only when
// the file could not be read. read is taken before contents is moved into CheckEnded.
bool UpdatesRun::Check() {
  const std::shared_ptr<CheckRun> check = model_.BeginCheck(true, boxes_);
  VersionFileContents contents = check->Run();
  const bool read = contents.read;
  for (const std::string& note : check->notes()) transcript_.AddLine(note, false);
  for (const std::string& note : contents.messages) transcript_.AddLine(note, !read);
  model_.CheckEnded(*check, std::move(contents), boxes_);
  return read;
}

// With --all every row is chosen, and an empty row list still counts as a choice. Otherwise the
// --download name is matched case-insensitively against regName, so "otpix" matches "OTPIX". It is
// dereferenced only when downloadAll is false, and in that case Run has ensured it holds a value.
std::optional<std::vector<std::size_t>> UpdatesRun::ChosenRows() const {
  std::vector<std::size_t> chosen;
  const auto& rows = model_.rows();
  for (std::size_t index = 0; index < rows.size(); ++index) {
    if (invocation_.downloadAll ||
        base::EqualIgnoringCase(rows[index].regName(), *invocation_.download)) {
      chosen.push_back(index);
    }
  }
  if (!invocation_.downloadAll && chosen.empty()) return std::nullopt;
  return chosen;
}

// A null download means nothing ran and nothing is recorded. Otherwise any detail of the result
// becomes an error line prefixed with the row's label, and DownloadEnded always follows.
void UpdatesRun::Download(std::size_t rowIndex) {
  const std::shared_ptr<RowDownload> download = model_.Download(rowIndex);
  if (!download) return;
  const std::string label = model_.rows()[rowIndex].Label();
  DownloadResult result;
  {
    const Activity downloading("the download of " + label, [&download] { download->Cancel(); });
    result = download->Run({});
  }
  if (!result.detail.empty()) transcript_.AddLine(label + ": " + result.detail, true);
  model_.DownloadEnded(*download, result, boxes_);
}

// Only a row already in the install state before this run gets a second attempt: if its earlier
// installer fails verification, it is downloaded and verified again. A row first downloaded now
// gets no retry.
std::optional<std::string> UpdatesRun::Fetch(std::size_t rowIndex) {
  const bool downloadedEarlier = model_.rows()[rowIndex].state() == RowState::kInstall;
  Download(rowIndex);
  std::optional<std::string> installer = Verified(rowIndex);
  if (installer || !downloadedEarlier) return installer;
  Download(rowIndex);
  return Verified(rowIndex);
}

// Only rows in the install state are checked. An installer without a digest still passes, but it
// leaves an info line.
std::optional<std::string> UpdatesRun::Verified(std::size_t rowIndex) {
  if (model_.rows()[rowIndex].state() != RowState::kInstall) return std::nullopt;
  const std::optional<VerifiedInstaller> verified = model_.CheckedInstaller(rowIndex, boxes_);
  if (!verified) return std::nullopt;
  if (!verified->digestChecked) {
    transcript_.AddLine(model_.rows()[rowIndex].Label() +
                            ": the installer carries no MD5 checksum to verify it by.",
                        false);
  }
  return verified->path.string();
}

// Lists every record, not only those with a row. A record with a row takes "install" or "download"
// from the row's state, and one without a row keeps its own action. Each installer path is added
// to the line of the record its row belongs to.
CommandResult UpdatesRun::Listing(const std::map<std::size_t, std::string>& installers) const {
  CommandResult result;
  result.listingName = "updates";
  std::map<std::size_t, const UpdateRow*> rowOfRecord;
  for (const UpdateRow& row : model_.rows()) rowOfRecord[row.recordIndex()] = &row;
  const std::vector<UpdateRecord>& records = model_.manager().records();
  for (std::size_t index = 0; index < records.size(); ++index) {
    const UpdateRecord& record = records[index];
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
      if (model_.rows()[rowIndex].recordIndex() == index) line.emplace_back("installer", installer);
    }
    result.listing.push_back(std::move(line));
  }
  return result;
}

// done starts as whether the version file was read, and every row must also yield an installer.
// One failed row therefore fails the run while the remaining rows are still fetched. An unmatched
// name stops before any download, returning a listing with a bad-input status.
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
      // Checked before each row, so an interrupt skips the remaining rows and fails the run.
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

// An Ok box is answered Ok, a YesNo box No, and any other button set Cancel.
editor::BoxAnswer UpdatesRun::Box(editor::BoxIcon icon, const std::string& text,
                                  editor::BoxButtons buttons) {
  const editor::BoxAnswer answer = buttons == editor::BoxButtons::Ok ? editor::BoxAnswer::Ok
                                   : buttons == editor::BoxButtons::YesNo
                                       ? editor::BoxAnswer::No
                                       : editor::BoxAnswer::Cancel;
  transcript_.AddBox(icon, text, buttons, answer);
  return answer;
}

}  // namespace

// A new UpdatesRun is built for each command, so no model state carries over between invocations.
CommandResult RunUpdatesCommand(RunContext& context) {
  return UpdatesRun(context.invocation, context.transcript).Run();
}

}  // namespace otpix::cli
