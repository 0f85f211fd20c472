#pragma once

#include <string_view>

namespace otpix::editor {

enum class BoxIcon { Error, Warning, Information };
enum class BoxButtons { Ok, OkCancel, YesNo };
enum class BoxAnswer { Ok, Cancel, Yes, No };

// What a question asks about, so that a front end can answer each kind on its own (a production
// script accepts another chip variant but never burns over existing fuses).
enum class QuestionKind {
  Switch,    // select another chip than the one chosen: the chip in the tool is another
  Conflict,  // burn over fuses already burned with another configuration
  Firmware,  // update the tool's outdated firmware now (No goes on with the old firmware)
  Note,      // a chip's note before burning (the KSC510's I2C reset indication)
  Mode,      // leave Advanced mode, resetting its fields to their defaults
};

// True for the questions whose Yes burns fuses or changes the chip that is burned: a window
// makes No their default answer, so that Enter pressed in passing burns nothing.
[[nodiscard]] constexpr bool YesRisksTheChip(QuestionKind kind) {
  return kind == QuestionKind::Switch || kind == QuestionKind::Conflict ||
         kind == QuestionKind::Note;
}

// What the editor needs of a window: message boxes and the message list. The Qt main window,
// the command line and the tests (with scripted answers) implement it.
class EditorUi {
 public:
  virtual ~EditorUi() = default;

  [[nodiscard]] virtual BoxAnswer ShowMessageBox(BoxIcon icon, std::string_view text,
                                                 BoxButtons buttons) = 0;
  // A message box that asks a question of this kind; a window that answers every kind alike
  // shows it as any other box.
  [[nodiscard]] virtual BoxAnswer AskQuestion(QuestionKind kind, BoxIcon icon,
                                              std::string_view text, BoxButtons buttons) {
    static_cast<void>(kind);
    return ShowMessageBox(icon, text, buttons);
  }
  // An information line (green) of the message list.
  virtual void AddInfoLine(std::string_view text) = 0;
};

}  // namespace otpix::editor
