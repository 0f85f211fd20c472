#pragma once

#include <functional>
#include <string>

#include "editor/EditorUi.h"
#include "webupdate/UpdatesUi.h"

namespace otpix::session {

// The updates model's boxes on a front end's message boxes: the window's dialogs or the command
// line's transcript.
class UpdatesBoxes final : public webupdate::UpdatesUi {
 public:
  using Box = std::function<editor::BoxAnswer(editor::BoxIcon icon, const std::string& text,
                                              editor::BoxButtons buttons)>;
  // What a front end with an updates window does besides boxes; empty parts do nothing.
  struct Window {
    std::function<void()> show;
    std::function<void(bool mainProgram)> installerStarted;
  };

  explicit UpdatesBoxes(Box box, Window window = {})
      : box_(std::move(box)), window_(std::move(window)) {}

  void Tell(webupdate::BoxKind kind, const std::string& text) override;
  [[nodiscard]] bool Ask(const std::string& text, webupdate::QuestionButtons buttons) override;
  void ShowWindow() override;
  void InstallerStarted(bool mainProgram) override;

 private:
  Box box_;
  Window window_;
};

}  // namespace otpix::session
