#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "families/ChipButtons.h"

namespace otpix::workflows {

// The keys the selection window's search box reacts to; Other stands for any key that types.
enum class SearchKey { Other, Backspace, Up, Down, Enter };

// The "All Devices:" search box of the selection window: an editable list of the fixed chip
// names that completes what the user types. A window only shows its text, selection and list.
class SelectionSearchBox {
 public:
  // A key pressed in the box; it opens the list. The arrow keys move through the list without
  // choosing; Enter chooses the button the box's text names. Returns the chosen button, or
  // nullptr when nothing is chosen.
  [[nodiscard]] const families::ChipButton* Press(SearchKey key);

  // The box's text after the user changed it: unless the last key was Backspace, the first entry
  // that begins with the typed text (letter case ignored) is taken, with the caret after the
  // typed characters and the rest selected, so that typing on overwrites the completion.
  void TextChanged(std::string_view typed);

  // An entry picked in the open list: the box shows it and it is chosen. Returns the chosen
  // button; nullptr for an index outside the list.
  [[nodiscard]] const families::ChipButton* Pick(std::size_t index);

  [[nodiscard]] const std::string& Text() const { return text_; }
  [[nodiscard]] std::size_t SelectionStart() const { return selectionStart_; }
  [[nodiscard]] std::size_t SelectionLength() const { return selectionLength_; }
  [[nodiscard]] std::optional<std::size_t> CurrentEntry() const { return entry_; }
  [[nodiscard]] bool ListOpen() const { return listOpen_; }
  // The window closes the list when it closes.
  void CloseList() { listOpen_ = false; }

 private:
  void ShowEntry(std::size_t index, std::size_t typedLength);
  void Browse(SearchKey arrow);

  std::string text_;
  std::size_t selectionStart_ = 0;
  std::size_t selectionLength_ = 0;
  std::optional<std::size_t> entry_;
  SearchKey lastKey_ = SearchKey::Other;
  bool listOpen_ = false;
};

}  // namespace otpix::workflows
