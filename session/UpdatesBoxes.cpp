/*
 * Maps the updates model's messages and questions onto one message-box function and passes window
 * events to optional callbacks.
 */
#include "session/UpdatesBoxes.h"

namespace otpix::session {
namespace {

// kError and any value outside the enumeration both give the error icon.
editor::BoxIcon IconOf(webupdate::BoxKind kind) {
  switch (kind) {
    case webupdate::BoxKind::kInformation:
      return editor::BoxIcon::Information;
    case webupdate::BoxKind::kWarning:
      return editor::BoxIcon::Warning;
    case webupdate::BoxKind::kError:
      break;
  }
  return editor::BoxIcon::Error;
}

}  // namespace

void UpdatesBoxes::Tell(webupdate::BoxKind kind, const std::string& text) {
  static_cast<void>(box_(IconOf(kind), text, editor::BoxButtons::Ok));  // OK is all it offers
}

// Questions always show the warning icon. Only an OK or Yes answer counts as agreement, so Cancel,
// No or any other answer returns false.
bool UpdatesBoxes::Ask(const std::string& text, webupdate::QuestionButtons buttons) {
  const editor::BoxAnswer answer =
      box_(editor::BoxIcon::Warning, text,
           buttons == webupdate::QuestionButtons::kYesNo ? editor::BoxButtons::YesNo
                                                         : editor::BoxButtons::OkCancel);
  return answer == editor::BoxAnswer::Ok || answer == editor::BoxAnswer::Yes;
}

// An empty callback is skipped, so a front end without an updates window can leave it out.
void UpdatesBoxes::ShowWindow() {
  if (window_.show) window_.show();
}

void UpdatesBoxes::InstallerStarted(bool mainProgram) {
  if (window_.installerStarted) window_.installerStarted(mainProgram);
}

}  // namespace otpix::session
