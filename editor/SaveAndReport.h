#pragma once

#include <string>
#include <string_view>

#include "editor/EditorUi.h"

namespace otpix::editor {

// Writes bytes to path atomically. Success adds successLine to the message list; a failure shows
// an error box "<what> could not be saved to '<path>': <reason>" and adds nothing. True on success.
bool SaveAndReport(const std::string& path, std::string_view bytes, std::string_view what,
                   std::string_view successLine, EditorUi& ui);

}  // namespace otpix::editor
