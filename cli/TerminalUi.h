#pragma once

#include <array>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Answers.h"
#include "cli/Transcript.h"
#include "workflows/WorkflowUi.h"

namespace otpix::cli {

// Said after a run in which a question was answered No because nobody could be asked.
inline constexpr std::string_view kNobodyToAskNote =
    "a question was answered No because nobody could be asked; give --yes or --no (or --answer "
    "KIND=yes|no) to answer it";

// How the questions of a run get their answers.
struct Answering {
  Answers given;             // --yes, --no and --answer KIND=yes|no
  bool interactive = false;  // otherwise the user is asked on the terminal
  std::istream* in = nullptr;
  std::ostream* prompt = nullptr;
};

// The window port on a terminal: the message list and the boxes go into the transcript, the
// questions are answered as the command line says, and what a window would show (read values,
// the configuration being loaded) is kept for the command's result.
class TerminalUi final : public workflows::WorkflowUi {
 public:
  TerminalUi(Transcript& transcript, Answering answering)
      : transcript_(transcript), answering_(std::move(answering)) {}

  // Run whenever a workflow lets pending events run (the tool list's notices).
  void SetPendingEventsHandler(std::function<void()> handler) { pending_ = std::move(handler); }

  // editor::EditorUi
  [[nodiscard]] editor::BoxAnswer ShowMessageBox(editor::BoxIcon icon, std::string_view text,
                                                 editor::BoxButtons buttons) override;
  [[nodiscard]] editor::BoxAnswer AskQuestion(editor::QuestionKind kind, editor::BoxIcon icon,
                                              std::string_view text,
                                              editor::BoxButtons buttons) override;

  // workflows::WorkflowUi
  void AddMessage(std::string_view text, workflows::MessageKind kind) override;
  void DeleteLastMessage() override { transcript_.DeleteLastLine(); }
  void ShowWaitWindow() override {}
  void CloseWaitWindow() override {}
  void ProcessPendingEvents() override {
    if (pending_) pending_();
  }
  void SetActionEnabled(workflows::UiAction action, bool enabled) override {
    disabled_[static_cast<std::size_t>(action)] = !enabled;
  }
  // A new choice of chip is the next command line's.
  void ShowSelectionWindow() override {}
  [[nodiscard]] bool SelectionWindowShowing() const override { return false; }
  void SetStatusLine(std::string_view, workflows::StatusColour) override {}
  void SetDeviceCaption(std::string_view) override {}
  void SetFuseStringBoxLength(int) override {}
  void SetupPanel(workflows::PanelLayout) override {}
  void SetIcDataCode(std::string_view code) override { icDataCode_ = code; }
  void ShowReadValues(const std::vector<workflows::ReadValueBox>& boxes) override {
    readValues_ = boxes;
  }

  // A question was answered No because nobody could be asked.
  [[nodiscard]] bool QuestionRefused() const { return questionRefused_; }
  // Whether the window would let the user start the action (none is disabled at first).
  [[nodiscard]] bool Enabled(workflows::UiAction action) const {
    return !disabled_[static_cast<std::size_t>(action)];
  }
  // The "IC Data:" code without its brackets, empty when none is shown.
  [[nodiscard]] std::string IcData() const;
  [[nodiscard]] const std::vector<workflows::ReadValueBox>& ReadValues() const {
    return readValues_;
  }

 private:
  // The box with the answer the command line gave in advance, else the terminal's.
  [[nodiscard]] editor::BoxAnswer Answer(std::optional<bool> given, editor::BoxIcon icon,
                                         std::string_view text, editor::BoxButtons buttons);
  [[nodiscard]] bool Ask(std::string_view text);

  Transcript& transcript_;
  Answering answering_;
  std::function<void()> pending_;
  bool questionRefused_ = false;
  std::array<bool, static_cast<std::size_t>(workflows::UiAction::FirmwareUpdate) + 1> disabled_{};
  std::string icDataCode_;
  std::vector<workflows::ReadValueBox> readValues_;
};

}  // namespace otpix::cli
