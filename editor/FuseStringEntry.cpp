#include "editor/FuseStringEntry.h"

#include "editor/EntryMessages.h"
#include "editor/FamilyChoice.h"
#include "editor/FuseBits.h"
#include "editor/FuseString.h"

namespace otpix::editor {

bool FuseStringEntry::SetSelection() {
  const std::string typed = box_.Text();
  const std::optional<std::string> bits = DecodeFuseString(typed, model_.Family());
  if (!bits) {
    static_cast<void>(ui_.ShowMessageBox(BoxIcon::Error, kCheckValueMessage, BoxButtons::Ok));
    box_.SetText("00000000");
    box_.MarkBlack();
    model_.Reset();
    return false;
  }
  DecodeIntoDropDowns(*bits);
  model_.SelectionPass();
  if (families::FamilyRowOf(model_.Family().family).specialFrame != nullptr)
    events_.SpecialFrameSync();

  if (box_.Text() != typed && !ManualSet) {
    if (model_.FDependantChange) {
      // A dependant changed its choices while decoding: decode once more on the new choices.
      box_.SetText(typed);
      model_.FDependantChange = false;
      timer_.Start(std::chrono::milliseconds(200), [this] {
        static_cast<void>(SetSelection());  // a refusal has shown its message and reset
      });
      return true;
    }
    static_cast<void>(
        ui_.ShowMessageBox(BoxIcon::Warning, kClosestSelectionMessage, BoxButtons::Ok));
  }
  events_.SelectionApplied();
  return true;
}

// Every item takes the choice whose pattern its bits form; where none matches it keeps its
// choice (the closest selection). The list is read anew at every step because a jump replaces
// the items that follow.
void FuseStringEntry::DecodeIntoDropDowns(const std::string& bits) {
  const auto& list = model_.Definition().List;
  for (std::size_t k = 0; k < list.size(); ++k) {
    const devicedata::TItem& item = list[k];
    if (item.OptionTitles.empty()) continue;
    const std::optional<int> choice =
        item.Enabled ? FindOptionByValue(item, FieldValue(bits, item)) : 0;
    if (!choice) continue;
    const std::string caption = item.OptionTitles[static_cast<std::size_t>(*choice)];
    static_cast<void>(model_.SetComboIndex(static_cast<int>(k), caption));  // caption exists
  }
}

}  // namespace otpix::editor
