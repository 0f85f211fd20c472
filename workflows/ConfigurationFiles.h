#pragma once

#include <string>

#include "editor/ConfigurationEditor.h"
#include "workflows/Outcome.h"

// File > Save..., File > Load... and "Export Order Details" as workflows: the editor tells the
// user why a file was not written or taken, the outcome says whether it was.
namespace otpix::workflows {

Outcome SaveConfiguration(editor::ConfigurationEditor& editor, const std::string& path,
                          const std::string& deviceId);
Outcome LoadConfiguration(editor::ConfigurationEditor& editor, const std::string& path,
                          const std::string& deviceId);
// date and time as formatted for the user.
Outcome ExportOrder(editor::ConfigurationEditor& editor, const std::string& path,
                    const std::string& date, const std::string& time, const std::string& deviceId);

}  // namespace otpix::workflows
