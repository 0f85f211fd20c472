#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "editor/EditorUi.h"

// The configuration file (".ksc"): two lines ended by CR LF, the device ID of the catalogue row
// in use and the fuse string.
namespace otpix::editor {

struct ConfigurationFile {
  std::string deviceId;
  std::string fuseString;
};

// A configuration file holds two short lines; anything larger is no configuration file.
inline constexpr std::size_t kMaxConfigurationFileBytes = 64 * 1024;

std::string FormatConfigurationFile(const ConfigurationFile& file);

// The first two lines (CR LF or LF endings); a missing line reads as empty.
ConfigurationFile ParseConfigurationFile(std::string_view text);

// Writes the file (atomically) and adds "File saved successfully" to the message list; a failed
// write is shown as an error instead. True when the file was written.
bool SaveConfigurationFile(const std::string& path, const ConfigurationFile& file, EditorUi& ui);

}  // namespace otpix::editor
