#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "editor/EditorUi.h"

class QWidget;

namespace otpix::app {

// What a file dialog is asked for: its filter ("KSC Files (*.ksc)"), the extension added to a
// name typed without one, and the name offered.
struct FileRequest {
  std::string filter;
  std::string defaultSuffix;
  std::string suggestedName;
};

// The button Enter presses in a message box: its first, or No of a Yes/No question.
enum class DefaultButton { First, No };

// The modal dialogs of the main window. The Qt implementation shows real ones; the tests answer
// them from a script.
class WindowDialogs {
 public:
  virtual ~WindowDialogs() = default;
  [[nodiscard]] virtual editor::BoxAnswer MessageBox(
      QWidget* parent, editor::BoxIcon icon, std::string_view text, editor::BoxButtons buttons,
      DefaultButton defaultButton = DefaultButton::First) = 0;
  // The chosen path, none when cancelled. Saving asks before overwriting.
  [[nodiscard]] virtual std::optional<std::string> SaveFile(QWidget* parent,
                                                            const FileRequest& request) = 0;
  [[nodiscard]] virtual std::optional<std::string> OpenFile(QWidget* parent,
                                                            const FileRequest& request) = 0;
};

class QtDialogs final : public WindowDialogs {
 public:
  editor::BoxAnswer MessageBox(QWidget* parent, editor::BoxIcon icon, std::string_view text,
                               editor::BoxButtons buttons,
                               DefaultButton defaultButton = DefaultButton::First) override;
  std::optional<std::string> SaveFile(QWidget* parent, const FileRequest& request) override;
  std::optional<std::string> OpenFile(QWidget* parent, const FileRequest& request) override;
};

}  // namespace otpix::app
