#pragma once

#include <optional>
#include <string>

#include "devicedata/Catalogue.h"
#include "devicedata/DeviceDefinition.h"
#include "editor/ConfigurationEditor.h"

namespace otpix::cli {

// A catalogued chip version opened without a tool, as the selection would open it for a chip
// with that device ID: the catalogue row, the definition and the option panel with its defaults.
class OfflineChip {
 public:
  OfflineChip(editor::EditorUi& ui, editor::Timer& timer, editor::EditorEvents& events)
      : editor_(definition_, ui, timer, events) {}

  // deviceName: the name the selection passes on (e.g. "KSC420D"); deviceId: four hexadecimal
  // digits, or none for the chip's first catalogue row. Returns the problem, empty on success.
  [[nodiscard]] std::string Open(const std::string& deviceName,
                                 const std::optional<std::string>& deviceId);

  [[nodiscard]] editor::ConfigurationEditor& Editor() { return editor_; }
  // The device ID of the catalogue row in use.
  [[nodiscard]] const std::string& DeviceId() const { return deviceId_; }
  [[nodiscard]] const std::string& DisplayName() const { return displayName_; }

 private:
  devicedata::TDeviceDefinition definition_;
  editor::ConfigurationEditor editor_;
  devicedata::TKSCCfgData catalogue_;
  std::string deviceId_;
  std::string displayName_;
};

}  // namespace otpix::cli
