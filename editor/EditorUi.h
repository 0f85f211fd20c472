#pragma once

#include <string_view>

namespace otpix::editor {

enum class BoxIcon { Error, Warning, Information };
enum class BoxButtons { Ok, OkCancel, YesNo };
enum class BoxAnswer { Ok, Cancel, Yes, No };

// What the editor needs of a window: message boxes and the message list. The Qt main window,
// the command line and the tests (with scripted answers) implement it.
class EditorUi {
 public:
  virtual ~EditorUi() = default;

  [[nodiscard]] virtual BoxAnswer ShowMessageBox(BoxIcon icon, std::string_view text,
                                                 BoxButtons buttons) = 0;
  // An information line (green) of the message list.
  virtual void AddInfoLine(std::string_view text) = 0;
};

}  // namespace otpix::editor
