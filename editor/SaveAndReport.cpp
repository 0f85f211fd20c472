/*
 * Writes bytes with base::WriteFileAtomically and reports the outcome: either an error box naming
 * what, the path and the reason, or one success line in the message list.
 */
#include "editor/SaveAndReport.h"

#include "base/AtomicFile.h"

namespace otpix::editor {

bool SaveAndReport(const std::string& path, std::string_view bytes, std::string_view what,
                   std::string_view successLine, EditorUi& ui) {
  if (const base::Status saved = base::WriteFileAtomically(path, bytes); !saved.Ok()) {
    const std::string text =
        std::string(what) + " could not be saved to '" + path + "': " + saved.Reason();
    static_cast<void>(ui.ShowMessageBox(BoxIcon::Error, text, BoxButtons::Ok));  // OK only
    return false;
  }
  ui.AddInfoLine(successLine);
  return true;
}

}  // namespace otpix::editor
