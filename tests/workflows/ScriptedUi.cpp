/*
 * Stands in for the main window: it records the messages, message boxes and selection window shown
 * to it. Question boxes are answered from the answers queue in order.
 */
#include "ScriptedUi.h"

#include <gtest/gtest.h>

namespace otpix::workflows::testing {

std::vector<std::string> ScriptedUi::Lines() const {
  std::vector<std::string> lines;
  for (const auto& [kind, text] : messages) {
    // Any kind other than Info gets the "E:" prefix.
    lines.push_back((kind == MessageKind::Info ? "I:" : "E:") + text);
  }
  return lines;
}

std::vector<std::string> ScriptedUi::BoxTexts() const {
  std::vector<std::string> texts;
  for (const RecordedBox& box : boxes) texts.push_back(box.text);
  return texts;
}

void ScriptedUi::AddMessage(std::string_view text, MessageKind kind) {
  messages.emplace_back(kind, std::string(text));
}

void ScriptedUi::DeleteLastMessage() {
  if (!messages.empty()) messages.pop_back();
}

BoxAnswer ScriptedUi::ShowMessageBox(BoxIcon icon, std::string_view text, BoxButtons buttons) {
  boxes.push_back({icon, std::string(text), buttons});
  // OK-only boxes take nothing from the queue. A question with the queue empty fails the test and
  // answers No.
  if (buttons == BoxButtons::Ok) return BoxAnswer::Ok;
  if (answers.empty()) {
    ADD_FAILURE() << "unexpected question: " << text;
    return BoxAnswer::No;
  }
  const BoxAnswer answer = answers.front();
  answers.pop_front();
  return answer;
}

void ScriptedUi::ShowSelectionWindow() {
  ++selectionShown;
  selectionShowing = true;
}

}  // namespace otpix::workflows::testing
