#pragma once

#include <optional>
#include <string>

#include "devicedata/DeviceDefinition.h"
#include "editor/EditorEvents.h"
#include "editor/EditorUi.h"
#include "editor/FuseStringBox.h"
#include "editor/FuseStringEntry.h"
#include "editor/ModeSwitch.h"
#include "editor/OptionModel.h"
#include "editor/OrderNumber.h"
#include "editor/SpecialFrame.h"
#include "editor/Timer.h"

namespace otpix::editor {

// The configuration editor of the main window, wired together: the option model and panel, the
// fuse string box and its set-selection action, the order part number, the modes, and the
// configuration and export files. A selection pass writes the box; the box's text updates the
// part number, and a refused text resets the selection. The definition, the window port and the
// timer must outlive the editor.
class ConfigurationEditor {
 public:
  ConfigurationEditor(devicedata::TDeviceDefinition& definition, EditorUi& ui, Timer& timer,
                      EditorEvents& events);
  ConfigurationEditor(const ConfigurationEditor&) = delete;
  ConfigurationEditor& operator=(const ConfigurationEditor&) = delete;

  // A device was selected: its family and the name shown to the user. The part number follows
  // the definition's packages as they stand (the selection may remove one afterwards).
  void SelectDevice(const FamilyChoice& family, std::string displayName);

  // After the first parse of a selected device: builds the panel with a pass, then fills the
  // special frame and sets its defaults (they write into the new rows), chooses the first
  // package and ends the panel's starting state.
  void ShowDefinition();

  // After a successful read of a KSC520/KSC540: the chip's fuses marked in the frame.
  void ShowFrameReadMarks(std::string_view readBits);

  // File > Save...: line 1 the device ID of the catalogue row in use, line 2 the box text.
  bool SaveConfiguration(const std::string& path, const std::string& deviceId);
  // File > Load...: refused unless line 1 is deviceId; then line 2 goes through the box and the
  // set-selection action. "File loaded successfully" only when the fuse string was applied.
  bool LoadConfiguration(const std::string& path, const std::string& deviceId);
  // "Export Order Details": date and time as formatted for the user, the device ID of the
  // catalogue row in use; the program version and the part number come from here.
  bool ExportOrder(const std::string& path, const std::string& date, const std::string& time,
                   const std::string& deviceId);

  OptionModel& Model() { return model_; }
  const OptionModel& Model() const { return model_; }
  FuseStringBox& Box() { return box_; }
  FuseStringEntry& Entry() { return entry_; }
  OrderNumber& Order() { return order_; }
  ModeSwitch& Modes() { return modes_; }
  // The special option frame of the selected chip; nullptr for chips with the plain panel.
  SpecialFrame* Frame() { return frame_ ? &*frame_ : nullptr; }
  const SpecialFrame* Frame() const { return frame_ ? &*frame_ : nullptr; }

 private:
  // The editor's parts raise their notices here: the frame's requests are served by the editor,
  // everything else goes on to the window.
  class FrameEvents : public EditorEvents {
   public:
    FrameEvents(ConfigurationEditor& editor, EditorEvents& window)
        : editor_(editor), window_(window) {}
    void PanelRebuilt() override { window_.PanelRebuilt(); }
    void SelectionApplied() override { window_.SelectionApplied(); }
    void SpecialFrameSync() override;
    void SpecialFrameDefaults() override;
    void SpecialFrameChanged() override { window_.SpecialFrameChanged(); }
    void ModeSwitched(bool simple) override { window_.ModeSwitched(simple); }

   private:
    ConfigurationEditor& editor_;
    EditorEvents& window_;
  };

  EditorUi& ui_;
  FrameEvents events_;
  OptionModel model_;
  FuseStringBox box_;
  OrderNumber order_;
  FuseStringEntry entry_;
  ModeSwitch modes_;
  std::optional<SpecialFrame> frame_;
};

}  // namespace otpix::editor
