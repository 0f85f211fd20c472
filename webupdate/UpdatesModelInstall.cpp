// Installing from the updates model: the confirmation first, then the installer's checks, the
// question for an installer without digest, and its start.
#include "webupdate/UpdatesModel.h"

namespace otpix::webupdate {

bool UpdatesModel::ConfirmInstall(const UpdateRow& row, UpdatesUi& ui) const {
  if (!row.mainProgram()) {
    return ui.Ask("Please make sure the " + row.displayName() +
                      " is not running before you continue.\n\nClick 'Ok' to continue.",
                  QuestionButtons::kOkCancel);
  }
  if (Downloading()) {
    ui.Tell(BoxKind::kWarning, kStillDownloadingText);
    return false;
  }
  return ui.Ask(
      "Update\n\nThis process will close to install the update.\n\nDo you want to install the "
      "update now?",
      QuestionButtons::kYesNo);
}

void UpdatesModel::Install(std::size_t row, UpdatesUi& ui) {
  // A box lets events run: a check that ends meanwhile replaces the rows and voids this press.
  const std::uint64_t rowsCheck = manager_.rowsCheck();
  const auto rowsReplaced = [&] { return manager_.rowsCheck() != rowsCheck; };
  if (!ConfirmInstall(rows()[row], ui) || rowsReplaced()) return;
  const std::optional<VerifiedInstaller> verified = CheckedInstaller(row, ui);
  if (!verified) return;
  if (!verified->digestChecked &&
      (!ui.Ask(kNoDigestQuestion, QuestionButtons::kYesNo) || rowsReplaced())) {
    return;
  }
  if (!StartInstaller(tools_.files, tools_.starter, *verified).Ok()) {
    ui.Tell(BoxKind::kError, kOpenErrorText);  // why it did not start stays out of the box
    return;
  }
  UpdateRow& started = manager_.rows()[row];
  started.InstallStarted();
  ui.InstallerStarted(started.mainProgram());
}

std::optional<VerifiedInstaller> UpdatesModel::CheckedInstaller(std::size_t row, UpdatesUi& ui) {
  UpdateRow& checked = manager_.rows()[row];
  base::Result<VerifiedInstaller> verified =
      VerifyInstaller(tools_.hasher, tools_.files, manager_.folder(), checked.link(),
                      manager_.InstallDigestFor(checked));
  if (!verified) {
    manager_.InstallerCheckFailed(checked, tools_.files);
    ui.Tell(BoxKind::kError, verified.Reason());
    return std::nullopt;
  }
  return std::move(verified).Value();
}

}  // namespace otpix::webupdate
