#pragma once

#include "editor/EditorEvents.h"
#include "editor/EditorUi.h"
#include "editor/FuseStringBox.h"
#include "editor/OptionModel.h"
#include "editor/Timer.h"

namespace otpix::editor {

// The set-selection action: decodes the fuse string box into the choices of every item, keeps
// the closest selection where a field's bits match no choice, and tells the user when the result
// differs from what was typed.
class FuseStringEntry {
 public:
  FuseStringEntry(OptionModel& model, FuseStringBox& box, EditorUi& ui, Timer& timer,
                  EditorEvents& events)
      : model_(model), box_(box), ui_(ui), timer_(timer), events_(events) {}
  ~FuseStringEntry() { timer_.Stop(); }
  FuseStringEntry(const FuseStringEntry&) = delete;
  FuseStringEntry& operator=(const FuseStringEntry&) = delete;

  // Applies the box text. False when it was refused (wrong width or not hexadecimal): the
  // selection is then reset.
  bool SetSelection();

  // The match workflow applies a chip's fuse string: a differing result is no error then.
  bool ManualSet = false;

 private:
  void DecodeIntoDropDowns(const std::string& bits);

  OptionModel& model_;
  FuseStringBox& box_;
  EditorUi& ui_;
  Timer& timer_;
  EditorEvents& events_;
};

}  // namespace otpix::editor
