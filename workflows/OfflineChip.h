#pragma once

#include <optional>
#include <string>

#include "devicedata/Catalogue.h"
#include "devicedata/DeviceDefinition.h"
#include "editor/ConfigurationEditor.h"
#include "families/FamilyTable.h"
#include "workflows/Outcome.h"

namespace otpix::workflows {

// A catalogued chip version opened without a tool, as the selection would open it for a chip
// with that device ID after the switches it makes for such a chip (to the chip whose catalogue
// rows hold the ID, KSC526 to KSC528): the catalogue row, the name, the definition with the
// packages the chip is sold in, and the option panel with its defaults.
class OfflineChip {
 public:
  OfflineChip(editor::EditorUi& ui, editor::Timer& timer, editor::EditorEvents& events)
      : editor_(definition_, ui, timer, events) {}

  // deviceName: a name the selection passes on (e.g. "KSC420D", "KSC528", "KSC930DC"); deviceId:
  // four hexadecimal digits, or none for the chip's first catalogue row. Returns the problem,
  // empty on success.
  [[nodiscard]] std::string Open(const std::string& deviceName,
                                 const std::optional<std::string>& deviceId);

  // File > Save... and "Export Order Details" for the open chip version.
  Outcome SaveConfiguration(const std::string& path);
  // date and time as formatted for the user.
  Outcome ExportOrder(const std::string& path, const std::string& date, const std::string& time);

  [[nodiscard]] editor::ConfigurationEditor& Editor() { return editor_; }
  // The device ID of the catalogue row in use.
  [[nodiscard]] const std::string& DeviceId() const { return deviceId_; }
  [[nodiscard]] const std::string& DisplayName() const { return displayName_; }

 private:
  // Loads the definition of the catalogue row for the chip selected by name.
  [[nodiscard]] std::string Load(const std::string& name, const families::SelectionNameRow& line,
                                 int row, const std::string& chosenName);

  devicedata::TDeviceDefinition definition_;
  editor::ConfigurationEditor editor_;
  devicedata::TKSCCfgData catalogue_;
  std::string deviceId_;
  std::string displayName_;
};

}  // namespace otpix::workflows
