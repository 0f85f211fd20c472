#pragma once

#include <optional>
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
  // The newest message-list line so far, to be withdrawn later; none when there is none.
  [[nodiscard]] std::optional<std::size_t> LastLine() const;
  // Removes that line; boxes and the lines after it stay.
  void WithdrawLine(std::size_t line);

 private:
  std::vector<TranscriptEntry> entries_;
};

}  // namespace otpix::cli
