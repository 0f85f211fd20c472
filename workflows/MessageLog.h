#pragma once

#include <deque>
#include <string>
#include <string_view>

#include "workflows/WorkflowUi.h"

namespace otpix::workflows {

// One line of the main window's message list as it is shown.
struct MessageLine {
  std::string text;  // with the list's prefix in front
  MessageKind kind = MessageKind::Info;
};

// The main window's message list: information and error lines, each shown with a prefix, and a
// cap that removes the oldest lines before a new one is added (so the list holds at most the
// cap + 1 lines). A cap of 0 or less keeps every line. The window only mirrors it.
class MessageLog {
 public:
  static constexpr int kMainWindowCap = 20;

  explicit MessageLog(int autoClear = kMainWindowCap, std::string prefix = " ")
      : autoClear_(autoClear), prefix_(std::move(prefix)) {}

  // Adds a line; returns how many of the oldest lines the cap removed first.
  int Add(std::string_view text, MessageKind kind);
  // Removes the newest line; nothing when the list is empty.
  void DeleteLast();
  void Clear() { lines_.clear(); }

  // The line's text without the prefix, as "Copy Selected" puts it on the clipboard.
  [[nodiscard]] std::string CopyText(int index) const;

  [[nodiscard]] const std::deque<MessageLine>& Lines() const { return lines_; }

 private:
  int autoClear_;
  std::string prefix_;
  std::deque<MessageLine> lines_;
};

}  // namespace otpix::workflows
