#include "cli/SelectionInput.h"

#include <algorithm>
#include <optional>

#include "base/AtomicFile.h"
#include "base/Text.h"
#include "cli/FrameInput.h"
#include "devicedata/AnsiText.h"
#include "editor/ConfigFile.h"

namespace otpix::cli {
namespace {

using devicedata::AnsiToUtf8;

std::string JoinQuoted(const std::vector<std::string>& names) {
  std::string joined;
  for (const std::string& name : names) {
    joined += (joined.empty() ? "'" : ", '") + AnsiToUtf8(name) + "'";
  }
  return joined;
}

std::optional<int> FindRow(const editor::OptionPanel& panel, std::string_view title) {
  for (std::size_t k = 0; k < panel.rows.size(); ++k) {
    if (AnsiToUtf8(panel.rows[k].title) == title) return static_cast<int>(k);
  }
  return std::nullopt;
}

// The option row and caption of "TITLE=CAPTION": the title ends at the first '=' that leaves a
// known title (a caption may hold '=' too).
struct Assignment {
  std::optional<int> row;
  std::string caption;
};

Assignment Split(const editor::OptionPanel& panel, const std::string& assignment) {
  Assignment split;
  for (std::size_t equals = assignment.find('='); equals != std::string::npos && !split.row;
       equals = assignment.find('=', equals + 1)) {
    split.row = FindRow(panel, assignment.substr(0, equals));
    split.caption = assignment.substr(equals + 1);
  }
  return split;
}

std::string SetOption(editor::ConfigurationEditor& editor, const std::string& assignment) {
  const editor::OptionPanel& panel = editor.Model().Panel();
  if (assignment.find('=') == std::string::npos) {
    return "--set needs \"TITLE=CAPTION\", not '" + assignment + "'";
  }
  const Assignment split = Split(panel, assignment);
  if (!split.row) {
    std::vector<std::string> titles;
    for (const editor::PanelRow& panelRow : panel.rows) titles.push_back(panelRow.title);
    return "--set '" + assignment + "': no option has that title; the options are " +
           JoinQuoted(titles);
  }
  const editor::PanelRow& panelRow = panel.rows[static_cast<std::size_t>(*split.row)];
  const std::string title = AnsiToUtf8(panelRow.title);
  if (!panelRow.enabled) {
    const bool simpleMode = editor.Frame() != nullptr && !panel.advancedMode;
    return "--set '" + assignment + "': the option '" + title + "' is greyed out" +
           (simpleMode ? " in Simple mode (use --frame, or --mode advanced)" : "");
  }
  const auto& captions = panelRow.captions;
  const auto choice = std::ranges::find(captions, devicedata::Utf8ToAnsi(split.caption));
  if (choice == captions.end()) {
    return "--set '" + assignment + "': the option '" + title + "' has no choice '" +
           split.caption + "'; its choices are " + JoinQuoted(captions);
  }
  editor.Model().ChooseInDropDown(*split.row, static_cast<int>(choice - captions.begin()));
  return {};
}

// Empty when the option still shows the chosen caption after the rules of the pass ran.
std::string CheckKept(editor::ConfigurationEditor& editor, const std::string& assignment) {
  const editor::OptionPanel& panel = editor.Model().Panel();
  const Assignment split = Split(panel, assignment);
  const std::string shown =
      split.row ? AnsiToUtf8(panel.rows[static_cast<std::size_t>(*split.row)].ShownCaption()) : "";
  if (split.row && shown == split.caption) return {};
  return "--set '" + assignment + "': the option rules did not keep this choice" +
         (split.row ? " (the option shows '" + shown + "')" : "");
}

// What a configuration file holds; empty lines when it cannot be read.
editor::ConfigurationFile ReadConfigurationFile(const std::string& path) {
  const base::Result<std::string> text =
      base::ReadRegularFile(path, editor::kMaxConfigurationFileBytes);
  return editor::ParseConfigurationFile(text ? *text : "");
}

// The fuse string a step asks for: what was typed, or what the configuration file holds.
std::string AskedFuseString(const SelectionStep& step) {
  const bool file = step.kind == SelectionStep::Kind::Config;
  return base::ToUpper(file ? ReadConfigurationFile(step.value).fuseString : step.value);
}

std::string ApplyStep(editor::ConfigurationEditor& editor, const SelectionStep& step,
                      const std::string& deviceId) {
  switch (step.kind) {
    case SelectionStep::Kind::Fuse:
      if (!editor.Box().SetText(step.value) || !editor.Entry().SetSelection()) {
        return "--fuse " + step.value + ": the fuse string was refused";
      }
      return {};
    case SelectionStep::Kind::Config:
      if (!editor.LoadConfiguration(step.value, deviceId)) {
        return "--config " + step.value + ": the configuration file was not loaded";
      }
      return {};
    case SelectionStep::Kind::Frame:
      return ApplyFrameControl(editor, step.value);
    case SelectionStep::Kind::Set:
      break;
  }
  return SetOption(editor, step.value);
}

}  // namespace

std::string ApplySelection(editor::ConfigurationEditor& editor,
                           const std::vector<SelectionStep>& steps, const std::string& deviceId,
                           Transcript& transcript, const std::function<void()>& settle) {
  for (const SelectionStep& step : steps) {
    settle();
    std::string problem = ApplyStep(editor, step, deviceId);
    // A file that loads closes with its "loaded" line, the newest one at this point.
    const bool loaded = problem.empty() && step.kind == SelectionStep::Kind::Config;
    const std::optional<std::size_t> loadedLine = loaded ? transcript.LastLine() : std::nullopt;
    settle();
    // The window falls back to the closest selection with a warning and lets the user look
    // before burning; a command line cannot look, so a fuse string that is no selection of
    // this chip is refused.
    if (problem.empty() && step.kind == SelectionStep::Kind::Set) {
      problem = CheckKept(editor, step.value);
    } else if (problem.empty() && step.kind != SelectionStep::Kind::Frame &&
               editor.Box().Text() != AskedFuseString(step)) {
      problem = (step.kind == SelectionStep::Kind::Fuse ? "--fuse " : "--config ") + step.value +
                ": no selection of this chip has the fuse string " + AskedFuseString(step) +
                "; the closest is " + editor.Box().Text();
      // The file is refused after all: it is not said to be loaded.
      if (loadedLine) transcript.WithdrawLine(*loadedLine);
    }
    if (!problem.empty()) return problem;
  }
  return {};
}

std::optional<std::string> RecordedDeviceId(const std::vector<SelectionStep>& steps) {
  const auto file = std::ranges::find(steps, SelectionStep::Kind::Config, &SelectionStep::kind);
  if (file == steps.end()) return std::nullopt;
  std::string deviceId = ReadConfigurationFile(file->value).deviceId;
  if (deviceId.empty()) return std::nullopt;
  return deviceId;
}

}  // namespace otpix::cli
