#pragma once

#include "editor/EditorEvents.h"
#include "editor/EditorUi.h"
#include "editor/OptionModel.h"

namespace otpix::editor {

// Simple and Advanced mode of the chips with a special option frame (KSC520, KSC540). In Simple
// mode the frame is the editing surface and the option panel only shows the result; Advanced
// mode opens the panel. For other chips the mode actions do nothing.
class ModeSwitch {
 public:
  ModeSwitch(OptionModel& model, EditorUi& ui, EditorEvents& events)
      : model_(model), ui_(ui), events_(events) {}

  // The mode button: the other mode.
  void Toggle();
  // The menu items: each acts only while the other mode is on.
  void SwitchToAdvanced();
  // Asks before resetting advanced fields that hold non-zero choices. False when the user
  // cancelled and Advanced mode stays.
  bool SwitchToSimple();

  // The caption of the mode button: the mode it switches to.
  const char* ButtonCaption() const;

 private:
  bool AdvancedFieldsChanged() const;
  void ResetLastNineFields();
  void EnablePanel(bool enabled);

  OptionModel& model_;
  EditorUi& ui_;
  EditorEvents& events_;
};

}  // namespace otpix::editor
