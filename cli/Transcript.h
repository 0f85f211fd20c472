#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "editor/EditorUi.h"

namespace otpix::cli {

// What the user was told during a run, in order: the message list's lines as they stand at the
// end (lines the workflow removed are gone) and every message box with the answer it got.
struct TranscriptEntry {
  enum class Kind { Info, Error, Box };
  Kind kind = Kind::Info;
  std::string text;
  editor::BoxIcon icon = editor::BoxIcon::Information;
  editor::BoxButtons buttons = editor::BoxButtons::Ok;
  editor::BoxAnswer answer = editor::BoxAnswer::Ok;

  // "info", "error", "warning" or "question": a box with a choice is a question.
  [[nodiscard]] std::string_view KindName() const;
  // The button's caption of a box's answer: "OK", "Cancel", "Yes" or "No".
  [[nodiscard]] std::string_view AnswerName() const;
};

class Transcript {
 public:
  void AddLine(std::string_view text, bool error);
  // Removes the newest message-list line (boxes stay); nothing when there is none.
  void DeleteLastLine();
  void AddBox(editor::BoxIcon icon, std::string_view text, editor::BoxButtons buttons,
              editor::BoxAnswer answer);

  [[nodiscard]] const std::vector<TranscriptEntry>& Entries() const { return entries_; }
  // Entries so far: a mark from which the next check looks.
  [[nodiscard]] std::size_t Mark() const { return entries_.size(); }
  // Whether an error line was added from the mark on (and is still in the list).
  [[nodiscard]] bool HasErrorLineSince(std::size_t mark) const;

 private:
  std::vector<TranscriptEntry> entries_;
};

}  // namespace otpix::cli
