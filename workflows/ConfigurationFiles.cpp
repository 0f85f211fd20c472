/*
 * Wraps the editor's save, load and order export as workflows. Each forwards its arguments
 * unchanged and turns the editor's boolean result into an outcome.
 */
#include "workflows/ConfigurationFiles.h"

namespace otpix::workflows {
namespace {

Outcome DoneIf(bool done) {
  // The failure carries empty text, so the outcome adds no message of its own to whatever the
  // editor reported.
  return done ? Outcome::Done() : Outcome::Failed({});
}

}  // namespace

Outcome SaveConfiguration(editor::ConfigurationEditor& editor, const std::string& path,
                          const std::string& deviceId) {
  return DoneIf(editor.SaveConfiguration(path, deviceId));
}

Outcome LoadConfiguration(editor::ConfigurationEditor& editor, const std::string& path,
                          const std::string& deviceId) {
  return DoneIf(editor.LoadConfiguration(path, deviceId));
}

Outcome ExportOrder(editor::ConfigurationEditor& editor, const std::string& path,
                    const std::string& date, const std::string& time, const std::string& deviceId) {
  return DoneIf(editor.ExportOrder(path, date, time, deviceId));
}

}  // namespace otpix::workflows
