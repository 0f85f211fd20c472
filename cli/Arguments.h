#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Answers.h"
#include "cli/FrameInput.h"

namespace otpix::cli {

enum class Command {
  Tools,
  Chips,
  DevId,
  Select,
  Read,
  Program,
  Match,
  Options,
  Save,
  Export,
  Updates
};

// What a command takes beyond the global options.
struct CommandInfo {
  Command command;
  std::string_view name;
  std::string_view synopsis;  // the arguments, as the usage line shows them
  std::string_view summary;
  bool touchesChip;  // runs the device selection on the tool's chip first
  bool takesChip;
  enum class Selection { None, Optional, Required } selection;
  bool takesDeviceId;
  bool needsDeviceId;
  bool takesPackage;  // --package and --bulk
  bool needsOutput;   // -o FILE
  bool takesSave;     // --save FILE
};

// Every command, in the order the help lists them.
[[nodiscard]] const std::vector<CommandInfo>& Commands();
[[nodiscard]] const CommandInfo* FindCommand(std::string_view name);

// One step of a selection, applied in the order given.
struct SelectionStep {
  enum class Kind { Fuse, Config, Set, Frame };
  Kind kind;
  std::string value;
};

struct Invocation {
  const CommandInfo* command = nullptr;  // none: general help
  bool help = false;                     // --help: show the help instead of running
  bool version = false;                  // --version: show the program's version instead
  std::string chip;
  std::vector<SelectionStep> selection;
  std::optional<std::string> deviceId;
  std::optional<std::string> package;
  std::optional<std::string> bulk;
  std::optional<std::string> output;
  std::optional<std::string> save;
  std::optional<PanelMode> mode;  // KSC520/KSC540: the option panel's mode before the selection
  std::optional<std::string> download;  // updates: the program whose installer to download
  bool downloadAll = false;             // updates: download every offered installer

  // Global options.
  std::optional<std::string> simulate;
  std::string simState;
  std::vector<std::string> tools;  // --tool SERIAL, repeatable
  bool eachTool = false;           // --each-tool: every connected tool at once
  std::optional<std::string> log;  // --log FILE: the traceability log of program
  bool trace = false;
  bool json = false;
  Answers answers;  // --yes, --no and --answer KIND=yes|no
  std::optional<int> timeoutMs;
};

// program runs on several tools at once: --each-tool, or --tool given more than once.
[[nodiscard]] inline bool OnSeveralTools(const Invocation& invocation) {
  return invocation.eachTool || invocation.tools.size() > 1;
}

struct ParsedArguments {
  Invocation invocation;
  std::string error;  // empty when the command line was valid
};

// Reads the arguments after the program name. Options may stand before or after the command;
// "--name=value" is the same as "--name value".
[[nodiscard]] ParsedArguments ParseArguments(const std::vector<std::string>& arguments);

}  // namespace otpix::cli
