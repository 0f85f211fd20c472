/*
 * Writes and reads the two-line configuration file. Formatting ends each line with CR LF, and
 * parsing takes the first two lines in order, accepting LF alone.
 */
#include "editor/ConfigFile.h"

#include "editor/SaveAndReport.h"

namespace otpix::editor {
namespace {

// The next line of text without its CR LF or LF; text moves past it.
std::string TakeLine(std::string_view& text) {
  const std::size_t end = text.find('\n');
  std::string_view line = text.substr(0, end);
  // Without a newline the rest of the text is the line and text becomes empty. So input with one
  // line gives an empty fuse string, and empty input gives two empty lines.
  text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  if (line.ends_with('\r')) line.remove_suffix(1);
  return std::string(line);
}

}  // namespace

std::string FormatConfigurationFile(const ConfigurationFile& file) {
  return file.deviceId + "\r\n" + file.fuseString + "\r\n";
}

ConfigurationFile ParseConfigurationFile(std::string_view text) {
  ConfigurationFile file;
  file.deviceId = TakeLine(text);
  file.fuseString = TakeLine(text);
  return file;
}

bool SaveConfigurationFile(const std::string& path, const ConfigurationFile& file, EditorUi& ui) {
  return SaveAndReport(path, FormatConfigurationFile(file), "The configuration",
                       "File saved successfully", ui);
}

}  // namespace otpix::editor
