/*
 * Keeps a run's message-list lines and message boxes in one ordered vector. Deleting and
 * withdrawing remove only lines, never boxes, so boxes shown later do not shield a line from
 * removal. The name methods turn an entry's kind, icon, buttons and answer into the words the
 * output uses.
 */
#include "cli/Transcript.h"

#include <algorithm>

namespace otpix::cli {

using editor::BoxAnswer;
using editor::BoxButtons;
using editor::BoxIcon;

std::string_view TranscriptEntry::KindName() const {
  switch (kind) {
    case Kind::Info:
      return "info";
    case Kind::Error:
      return "error";
    case Kind::Box:
      break;
  }
  // A box with a choice is a question whatever its icon.
  if (buttons != BoxButtons::Ok) return "question";
  switch (icon) {
    case BoxIcon::Error:
      return "error";
    case BoxIcon::Warning:
      return "warning";
    case BoxIcon::Information:
      break;
  }
  return "info";
}

std::string_view TranscriptEntry::AnswerName() const {
  switch (answer) {
    case BoxAnswer::Ok:
      return "OK";
    case BoxAnswer::Cancel:
      return "Cancel";
    case BoxAnswer::Yes:
      return "Yes";
    case BoxAnswer::No:
      break;
  }
  return "No";
}

void Transcript::AddLine(std::string_view text, bool error) {
  TranscriptEntry entry;
  entry.kind = error ? TranscriptEntry::Kind::Error : TranscriptEntry::Kind::Info;
  entry.text = text;
  entries_.push_back(std::move(entry));
}

// The reverse search skips any boxes after the newest line. next(line).base() turns the reverse
// iterator into the forward iterator at that same line.
void Transcript::DeleteLastLine() {
  const auto line = std::find_if(entries_.rbegin(), entries_.rend(), [](const auto& entry) {
    return entry.kind != TranscriptEntry::Kind::Box;
  });
  if (line != entries_.rend()) entries_.erase(std::next(line).base());
}

void Transcript::AddBox(BoxIcon icon, std::string_view text, BoxButtons buttons, BoxAnswer answer) {
  TranscriptEntry entry;
  entry.kind = TranscriptEntry::Kind::Box;
  entry.text = text;
  entry.icon = icon;
  entry.buttons = buttons;
  entry.answer = answer;
  entries_.push_back(std::move(entry));
}

std::optional<std::size_t> Transcript::LastLine() const {
  for (std::size_t k = entries_.size(); k > 0; --k) {
    if (entries_[k - 1].kind != TranscriptEntry::Kind::Box) return k - 1;
  }
  return std::nullopt;
}

// An index out of range, or one that now points at a box, is ignored. Each removal shifts later
// indexes down by one.
void Transcript::WithdrawLine(std::size_t line) {
  if (line < entries_.size() && entries_[line].kind != TranscriptEntry::Kind::Box) {
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(line));
  }
}

}  // namespace otpix::cli
