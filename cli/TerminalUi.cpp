/*
 * Answers the boxes and questions of the editor and the workflows on a terminal and records each
 * one in the transcript. ShowMessageBox and AskQuestion both go through Answer, which uses an
 * answer the command line gave in advance when there is one, and otherwise asks through Ask. After
 * an interrupt every choice gets the declining answer. When nobody can answer, Ask sets a flag
 * that QuestionRefused reports once the run is over. Message-list lines also go into the
 * transcript, and IcData returns the code the workflow set, without its brackets.
 */
#include "cli/TerminalUi.h"

#include <istream>
#include <ostream>

#include "cli/Interrupt.h"

namespace otpix::cli {

using editor::BoxAnswer;
using editor::BoxButtons;
using editor::BoxIcon;

// A plain box carries no question kind, so only the answer given for all questions can apply to
// it.
BoxAnswer TerminalUi::ShowMessageBox(BoxIcon icon, std::string_view text, BoxButtons buttons) {
  return Answer(answering_.given.ForAll(), icon, text, buttons);
}

BoxAnswer TerminalUi::AskQuestion(editor::QuestionKind kind, BoxIcon icon, std::string_view text,
                                  BoxButtons buttons) {
  return Answer(answering_.given.For(kind), icon, text, buttons);
}

// An Ok-only box is recorded as Ok and never asks. For other boxes, yes becomes Yes on a YesNo box
// and Ok on any other box, and no becomes No or Cancel the same way. Because of short-circuiting,
// Ask is never reached once an interrupt is requested or an answer was given.
BoxAnswer TerminalUi::Answer(std::optional<bool> given, BoxIcon icon, std::string_view text,
                             BoxButtons buttons) {
  BoxAnswer answer = BoxAnswer::Ok;
  if (buttons != BoxButtons::Ok) {
    // After an interrupt nothing more is agreed to: the workflow ends at its question.
    const bool yes = !InterruptRequested() && (given ? *given : Ask(text));
    if (buttons == BoxButtons::YesNo) {
      answer = yes ? BoxAnswer::Yes : BoxAnswer::No;
    } else {
      answer = yes ? BoxAnswer::Ok : BoxAnswer::Cancel;
    }
  }
  transcript_.AddBox(icon, text, buttons, answer);
  return answer;
}

// Every newline in the text starts the next line with "[question] " again, so each line of a
// multi-line question stays marked. Any reply outside the listed spellings (an empty line, "yEs")
// repeats the prompt. End of input counts as a refusal, the same as having no terminal.
bool TerminalUi::Ask(std::string_view text) {
  if (!answering_.interactive || answering_.in == nullptr || answering_.prompt == nullptr) {
    // Nobody can answer: the question is refused, which never burns anything.
    questionRefused_ = true;
    return false;
  }
  std::ostream& prompt = *answering_.prompt;
  prompt << "[question] ";
  for (const char c : text)
    prompt << (c == '\n' ? std::string("\n[question] ") : std::string(1, c));
  for (;;) {
    prompt << "\nAnswer yes or no: " << std::flush;
    std::string reply;
    if (!std::getline(*answering_.in, reply)) {
      questionRefused_ = true;
      return false;
    }
    if (reply == "y" || reply == "Y" || reply == "yes" || reply == "Yes" || reply == "YES") {
      return true;
    }
    if (reply == "n" || reply == "N" || reply == "no" || reply == "No" || reply == "NO") {
      return false;
    }
  }
}

void TerminalUi::AddMessage(std::string_view text, workflows::MessageKind kind) {
  transcript_.AddLine(text, kind == workflows::MessageKind::Error);
}

// Only a code wrapped in brackets at both ends is stripped: "(A1)" gives "A1" and "()" gives an
// empty string, while "A1" or "(A1" come back unchanged.
std::string TerminalUi::IcData() const {
  if (icDataCode_.size() >= 2 && icDataCode_.front() == '(' && icDataCode_.back() == ')') {
    return icDataCode_.substr(1, icDataCode_.size() - 2);
  }
  return icDataCode_;
}

}  // namespace otpix::cli
