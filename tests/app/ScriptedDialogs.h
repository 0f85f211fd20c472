#pragma once

#include <QWidget>
#include <deque>
#include <string>
#include <vector>

#include "app/WindowDialogs.h"

namespace otpix::app::testing {

// Answers the window's modal dialogs from a script: message boxes get the next queued answer
// (the safe one, No or Cancel or OK, when none is queued) and file dialogs the next queued path
// (cancelled when none). Every box's text, default button and place and every file request is
// recorded. With real set, message boxes are shown for the test to answer with keys.
class ScriptedDialogs final : public WindowDialogs {
 public:
  editor::BoxAnswer MessageBox(QWidget* parent, editor::BoxIcon icon, std::string_view text,
                               editor::BoxButtons buttons,
                               DefaultButton defaultButton = DefaultButton::First) override {
    boxes.push_back(std::string(text));
    icons.push_back(icon);
    defaults.push_back(defaultButton);
    shownOverTheWindow.push_back(parent != nullptr && parent->window()->isVisible());
    if (real) return real->MessageBox(parent, icon, text, buttons, defaultButton);
    if (!answers.empty()) {
      const editor::BoxAnswer answer = answers.front();
      answers.pop_front();
      return answer;
    }
    if (buttons == editor::BoxButtons::YesNo) return editor::BoxAnswer::No;
    if (buttons == editor::BoxButtons::OkCancel) return editor::BoxAnswer::Cancel;
    return editor::BoxAnswer::Ok;
  }
  std::optional<std::string> SaveFile(QWidget*, const FileRequest& request) override {
    return NextPath(request);
  }
  std::optional<std::string> OpenFile(QWidget*, const FileRequest& request) override {
    return NextPath(request);
  }

  std::deque<editor::BoxAnswer> answers;
  std::deque<std::string> paths;
  std::vector<std::string> boxes;
  std::vector<editor::BoxIcon> icons;
  std::vector<DefaultButton> defaults;
  // Whether the window the box belongs to was on the screen when the box came up.
  std::vector<bool> shownOverTheWindow;
  // Real boxes answered by the test's keys instead of the script.
  WindowDialogs* real = nullptr;
  std::vector<FileRequest> requests;

 private:
  std::optional<std::string> NextPath(const FileRequest& request) {
    requests.push_back(request);
    if (paths.empty()) return std::nullopt;
    std::string path = paths.front();
    paths.pop_front();
    return path;
  }
};

}  // namespace otpix::app::testing
