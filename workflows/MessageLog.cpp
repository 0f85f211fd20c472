/*
 * Holds the message list's lines, trimming the oldest before each addition and removing the prefix
 * when a line is copied.
 */
#include "workflows/MessageLog.h"

namespace otpix::workflows {

int MessageLog::Add(std::string_view text, MessageKind kind) {
  int removed = 0;
  // With a cap of 20 and 21 lines, one is dropped before the push, leaving 21.
  while (autoClear_ > 0 && static_cast<int>(lines_.size()) > autoClear_) {
    lines_.pop_front();
    ++removed;
  }
  lines_.push_back({prefix_ + std::string(text), kind});
  return removed;
}

void MessageLog::DeleteLast() {
  if (!lines_.empty()) lines_.pop_back();
}

std::string MessageLog::CopyText(int index) const {
  if (index < 0 || index >= static_cast<int>(lines_.size())) return {};
  const std::string& text = lines_[static_cast<std::size_t>(index)].text;
  return text.starts_with(prefix_) ? text.substr(prefix_.size()) : text;
}

}  // namespace otpix::workflows
