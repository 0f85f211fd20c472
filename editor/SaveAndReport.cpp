#include "editor/SaveAndReport.h"

#include "editor/AtomicFile.h"

namespace otpix::editor {

bool SaveAndReport(const std::string& path, std::string_view bytes, std::string_view what,
                   std::string_view successLine, EditorUi& ui) {
  if (const auto failure = WriteFileAtomically(path, bytes)) {
    const std::string text =
        std::string(what) + " could not be saved to '" + path + "': " + *failure;
    static_cast<void>(ui.ShowMessageBox(BoxIcon::Error, text, BoxButtons::Ok));  // OK only
    return false;
  }
  ui.AddInfoLine(successLine);
  return true;
}

}  // namespace otpix::editor
