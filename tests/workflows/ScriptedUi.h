/*
 * Stands in for the workflow UI in tests. Each override either appends what it was shown to a
 * public vector or overwrites a public field, so a test can read back messages, boxes, enabled
 * actions, captions and panel layouts after a workflow runs. Message boxes take their answers from
 * the front of the answers queue, in order. The wait window and the selection window are tracked
 * both as a showing flag and as a counter of showings.
 */
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "workflows/WorkflowUi.h"

namespace otpix::workflows::testing {

struct RecordedBox {
  BoxIcon icon;
  std::string text;
  BoxButtons buttons;
};

// Records what the workflows show and answers questions from a script. A question without a
// scripted answer fails the test and is answered No.
class ScriptedUi : public WorkflowUi {
 public:
  std::vector<std::pair<MessageKind, std::string>> messages;
  std::vector<RecordedBox> boxes;
  // Consumed front first, one answer per ShowMessageBox call, so a test must fill it before the
  // call that asks.
  std::deque<BoxAnswer> answers;
  // Keeps only the last state set for each action; at() on an action that was never set throws
  // std::out_of_range.
  std::map<UiAction, bool> enabled;
  bool waitShowing = false;
  // Counts every showing, while waitShowing is reset by CloseWaitWindow.
  int waitWindowsShown = 0;
  int selectionShown = 0;
  bool selectionShowing = false;
  std::string status;
  std::string caption;
  std::string icDataCode;
  std::vector<ReadValueBox> readValues;
  int boxLength = 0;
  std::vector<PanelLayout> panelSetups;

  // The message list as "I:text" / "E:text" lines.
  std::vector<std::string> Lines() const;
  std::vector<std::string> BoxTexts() const;

  void AddMessage(std::string_view text, MessageKind kind) override;
  void DeleteLastMessage() override;
  BoxAnswer ShowMessageBox(BoxIcon icon, std::string_view text, BoxButtons buttons) override;
  void ShowWaitWindow() override {
    waitShowing = true;
    ++waitWindowsShown;
  }
  void CloseWaitWindow() override { waitShowing = false; }
  void ProcessPendingEvents() override {}
  void SetActionEnabled(UiAction action, bool on) override { enabled[action] = on; }
  void ShowSelectionWindow() override;
  bool SelectionWindowShowing() const override { return selectionShowing; }
  void SetStatusLine(std::string_view text, StatusColour) override { status = text; }
  void SetDeviceCaption(std::string_view text) override { caption = text; }
  void SetFuseStringBoxLength(int length) override { boxLength = length; }
  void SetupPanel(PanelLayout layout) override { panelSetups.push_back(layout); }
  void SetIcDataCode(std::string_view code) override { icDataCode = code; }
  void ShowReadValues(const std::vector<ReadValueBox>& boxes) override { readValues = boxes; }
};

}  // namespace otpix::workflows::testing
