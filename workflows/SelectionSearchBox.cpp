/*
 * Completes the selection window's search box from the fixed entry list. Press records each key
 * and opens the list, TextChanged completes typed text, and Pick and Browse move to an entry. All
 * three show an entry through ShowEntry, which sets the text, the current entry and the selected
 * range.
 */
#include "workflows/SelectionSearchBox.h"

#include "base/Text.h"

namespace otpix::workflows {
namespace {

bool BeginsWith(std::string_view entry, std::string_view typed) {
  return typed.size() <= entry.size() &&
         base::EqualIgnoringCase(entry.substr(0, typed.size()), typed);
}

}  // namespace

const families::ChipButton* SelectionSearchBox::Press(SearchKey key) {
  lastKey_ = key;
  listOpen_ = true;
  switch (key) {
    case SearchKey::Up:
    case SearchKey::Down:
      Browse(key);
      return nullptr;
    case SearchKey::Enter:
      return families::FindChipButton(text_);
    case SearchKey::Other:
    case SearchKey::Backspace:
      return nullptr;
  }
  return nullptr;
}

void SelectionSearchBox::TextChanged(std::string_view typed) {
  // lastKey_ is read once and reset, so only the change right after Backspace goes uncompleted.
  const bool complete = lastKey_ != SearchKey::Backspace && !typed.empty();
  lastKey_ = SearchKey::Other;
  const auto entries = families::SearchBoxEntries();
  if (complete) {
    for (std::size_t index = 0; index < entries.size(); ++index) {
      if (!BeginsWith(entries[index], typed)) continue;
      // Typing "ksc4" over an entry "KSC424" shows "KSC424", with selection start 4 and length 2.
      ShowEntry(index, typed.size());
      return;
    }
  }
  text_ = typed;
  entry_.reset();
  selectionStart_ = typed.size();
  selectionLength_ = 0;
}

const families::ChipButton* SelectionSearchBox::Pick(std::size_t index) {
  if (index >= families::SearchBoxEntries().size()) return nullptr;
  ShowEntry(index, 0);
  return families::FindChipButton(text_);
}

void SelectionSearchBox::ShowEntry(std::size_t index, std::size_t typedLength) {
  entry_ = index;
  text_ = families::SearchBoxEntries()[index];
  selectionStart_ = typedLength;
  selectionLength_ = text_.size() - typedLength;
}

void SelectionSearchBox::Browse(SearchKey arrow) {
  const std::size_t last = families::SearchBoxEntries().size() - 1;
  std::size_t index = 0;
  // With no current entry, either arrow shows the first entry; otherwise the index stops at the
  // list's ends.
  if (entry_ && arrow == SearchKey::Down) index = *entry_ < last ? *entry_ + 1 : last;
  if (entry_ && arrow == SearchKey::Up) index = *entry_ > 0 ? *entry_ - 1 : 0;
  ShowEntry(index, 0);
}

}  // namespace otpix::workflows
