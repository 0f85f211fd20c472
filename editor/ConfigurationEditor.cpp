/*
 * Connects the option model, the fuse-string box, the order details, entry, modes and an optional
 * special frame for families that have one. The constructor routes the model's fuse string to the
 * box, the box's accepted text to the order details, and refused text to a model reset.
 * SelectDevice must run before ShowDefinition, which builds the panel rows before the frame fills
 * them. Loading a configuration checks the device ID, then the box's acceptance, then the
 * selection, and shows the success line only when all three pass.
 */
#include "editor/ConfigurationEditor.h"

#include "base/AtomicFile.h"
#include "editor/ConfigFile.h"
#include "editor/FamilyChoice.h"
#include "editor/OrderExport.h"
#include "editor/PlatformInfo.h"

namespace otpix::editor {

ConfigurationEditor::ConfigurationEditor(devicedata::TDeviceDefinition& definition, EditorUi& ui,
                                         Timer& timer, EditorEvents& events)
    : ui_(ui),
      events_(*this, events),
      model_(definition, ui, events_),
      box_(ui),
      order_(ui, definition.FPackaging),
      entry_(model_, box_, ui, timer, events_),
      modes_(model_, ui, events_) {
  model_.SetFuseStringSink(
      [this](const std::string& fuseString) { box_.ShowSelection(fuseString); });
  box_.SetAcceptedHandler([this](const std::string& text) { order_.FuseStringChanged(text); });
  box_.SetRefusedHandler([this] { model_.Reset(); });
}

void ConfigurationEditor::SelectDevice(const FamilyChoice& family, std::string displayName) {
  model_.SetFamily(family);
  order_.SetDevice(family, std::move(displayName));
  const families::SpecialFrameRules* rules = families::FamilyRowOf(family.family).specialFrame;
  if (rules == nullptr) {
    frame_.reset();
  } else if (!frame_ || &frame_->Data() != rules->frame) {
    frame_.emplace(*rules->frame, model_);
  }
}

void ConfigurationEditor::ShowDefinition() {
  model_.RebuildPanel(true);
  // The frame writes through the rows of this definition: they exist only now.
  if (frame_) {
    frame_->Populate();
    frame_->SetDefaults();
    events_.SpecialFrameChanged();
  }
  const bool hasPackages = !model_.Definition().FPackaging.PackageTypeAb.empty();
  // With packages, index 0 (the first package) is announced; without any, no package is.
  order_.PackageChanged(hasPackages ? std::optional<int>(0) : std::nullopt);
  model_.Panel().starting = false;  // the device selection is complete
}

void ConfigurationEditor::ShowFrameReadMarks(std::string_view readBits) {
  // A family without a frame ignores read marks.
  if (!frame_) return;
  frame_->ShowReadMarks(readBits);
  events_.SpecialFrameChanged();
}

void ConfigurationEditor::FrameEvents::SpecialFrameSync() {
  if (!editor_.frame_) return;
  editor_.frame_->Sync();
  window_.SpecialFrameChanged();
}

void ConfigurationEditor::FrameEvents::SpecialFrameDefaults() {
  if (!editor_.frame_) return;
  editor_.frame_->ResetToDefaults();
  window_.SpecialFrameChanged();
}

bool ConfigurationEditor::SaveConfiguration(const std::string& path, const std::string& deviceId) {
  // The saved fuse string is the box's current text.
  return SaveConfigurationFile(path, {deviceId, box_.Text()}, ui_);
}

bool ConfigurationEditor::LoadConfiguration(const std::string& path, const std::string& deviceId) {
  // The read is capped at kMaxConfigurationFileBytes, and any read failure shows the same message.
  const base::Result<std::string> text = base::ReadRegularFile(path, kMaxConfigurationFileBytes);
  if (!text) {
    static_cast<void>(ui_.ShowMessageBox(
        BoxIcon::Error, "The file '" + path + "' could not be read.", BoxButtons::Ok));
    return false;
  }
  const ConfigurationFile file = ParseConfigurationFile(*text);
  // A file for another device is refused before the box is touched, so the current selection stays
  // as it was.
  if (file.deviceId != deviceId) {
    static_cast<void>(ui_.ShowMessageBox(BoxIcon::Error,
                                         "Unabled to load file!\nThe selected options are for a "
                                         "diffrent IC than \nthe currently selected IC.",
                                         BoxButtons::Ok));
    return false;
  }
  // A refused fuse string has shown its message and reset the selection: no success line.
  if (!box_.SetText(file.fuseString)) return false;
  box_.SetLabel(file.fuseString);
  // A failed selection returns false without the success line.
  if (!entry_.SetSelection()) return false;
  ui_.AddInfoLine("File loaded successfully");
  return true;
}

bool ConfigurationEditor::ExportOrder(const std::string& path, const std::string& date,
                                      const std::string& time, const std::string& deviceId) {
  // The export combines the caller's date and time, the program version text, the device ID and
  // the order's part number.
  return ExportOrderDetails(path, {date, time, ProgramVersionText(), deviceId, order_.PartNumber()},
                            ui_);
}

}  // namespace otpix::editor
