/*
 * Holds the fuse string box's text, label and colour. SetText upper-cases its input and runs the
 * refused or accepted handler only on a real change. FilterKey screens single keys before they
 * reach the text.
 */
#include "editor/FuseStringBox.h"

#include <cctype>

#include "base/Text.h"
#include "editor/EntryMessages.h"
#include "editor/TextHelpers.h"

namespace otpix::editor {

bool FuseStringBox::SetText(const std::string& text) {
  std::string upper = base::ToUpper(text);
  // An empty text counts as hexadecimal, so clearing the box reaches the accepted handler.
  const bool hexadecimal = upper.empty() || HexToInt64(upper);
  // Like an edit box, the box reports a change only when its text changes.
  if (upper == text_) return hexadecimal;
  // A refused text is still stored, so entering it again returns false without a second message.
  text_ = std::move(upper);
  if (!hexadecimal) {
    static_cast<void>(ui_.ShowMessageBox(BoxIcon::Error, kCheckValueMessage, BoxButtons::Ok));
    if (onRefused_) onRefused_();
    return false;
  }
  if (onAccepted_) onAccepted_(text_);
  return true;
}

void FuseStringBox::ShowSelection(const std::string& fuseString) {
  SetText(fuseString);
  SetLabel(fuseString);
}

std::optional<char> FuseStringBox::FilterKey(char key) {
  constexpr char kBackspace = '\b';
  constexpr char kCopy = 0x03;
  constexpr char kPaste = 0x16;
  if (key == kBackspace || key == kCopy || key == kPaste) return key;
  if (!std::isxdigit(static_cast<unsigned char>(key))) return std::nullopt;
  return static_cast<char>(std::toupper(static_cast<unsigned char>(key)));
}

}  // namespace otpix::editor
