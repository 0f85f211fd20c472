#pragma once

#include <functional>
#include <optional>
#include <string>

#include "editor/EditorUi.h"

namespace otpix::editor {

// The fuse string box and the selection label beside it. Red text means the typed string is not
// the current selection.
class FuseStringBox {
 public:
  explicit FuseStringBox(EditorUi& ui) : ui_(ui) {}

  // Run by a text that is not hexadecimal (the reset action) and by every accepted text (the
  // order part number update).
  void SetRefusedHandler(std::function<void()> handler) { onRefused_ = std::move(handler); }
  void SetAcceptedHandler(std::function<void(const std::string&)> handler) {
    onAccepted_ = std::move(handler);
  }

  // A text typed or set by the program (shown in upper case). A non-empty text that is not a
  // hexadecimal number is refused with a message and the reset action. False when refused.
  // The same text again is no change: nothing runs.
  bool SetText(const std::string& text);

  // The end of a selection pass: the composed fuse string in the box and in the label, black.
  void ShowSelection(const std::string& fuseString);
  // The label shows "(" + fuseString + ")" and the box text turns black.
  void SetLabel(const std::string& fuseString) {
    label_ = "(" + fuseString + ")";
    red_ = false;
  }

  // The box text turns black without another text.
  void MarkBlack() { red_ = false; }

  // After a key press or release: red when the box text is not the label's fuse string.
  void UpdateColour() { red_ = "(" + text_ + ")" != label_; }

  // A key typed into the box: hexadecimal digits (shown upper case), Backspace and the clipboard
  // keys Ctrl+C (0x03) and Ctrl+V (0x16) pass; every other key is discarded.
  static std::optional<char> FilterKey(char key);

  const std::string& Text() const { return text_; }
  const std::string& Label() const { return label_; }
  bool Red() const { return red_; }

 private:
  EditorUi& ui_;
  std::function<void()> onRefused_;
  std::function<void(const std::string&)> onAccepted_;
  std::string text_;
  std::string label_;
  bool red_ = false;
};

}  // namespace otpix::editor
