#pragma once

#include <string>

namespace otpix::webupdate {

enum class BoxKind { kInformation, kWarning, kError };
enum class QuestionButtons { kOkCancel, kYesNo };

// What the updates model needs of a front end: message boxes, the updates window, and word that
// an installer has started. The window shows boxes and itself; the command line writes them into
// its transcript; tests script the answers.
class UpdatesUi {
 public:
  virtual ~UpdatesUi() = default;
  // A box with OK alone.
  virtual void Tell(BoxKind kind, const std::string& text) = 0;
  // A warning that asks; true for OK or Yes.
  [[nodiscard]] virtual bool Ask(const std::string& text, QuestionButtons buttons) = 0;
  // Shows the updates window, restored and in front; nothing where there is none.
  virtual void ShowWindow() = 0;
  // An installer has started; the program's own replaces the program, which then closes.
  virtual void InstallerStarted(bool mainProgram) = 0;
};

}  // namespace otpix::webupdate
