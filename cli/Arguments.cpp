/*
 * Parses the command line into an Invocation. Each option in a table has a store function that
 * writes its value into the Invocation and returns an error text, empty when accepted.
 * ParseArguments walks the arguments, separates options from positionals, and stops at the first
 * error. It then looks the first positional up in the command table and has CheckFits compare what
 * was given with what that command takes. Every failure ends up as text in ParsedArguments::error.
 */
#include "cli/Arguments.h"

#include <algorithm>
#include <charconv>
#include <functional>

namespace otpix::cli {
namespace {

using Selection = CommandInfo::Selection;

// One option: its spellings, whether a value follows, and how it is stored.
struct OptionSpec {
  std::string_view name;
  std::string_view shortName;  // empty when there is none
  // A value comes from "--name=value" or from the next argument; options without one get an empty
  // string.
  bool takesValue;
  // Stores the option; returns an error text, empty when accepted.
  std::function<std::string(Invocation&, const std::string&)> store;
};

// A second occurrence is refused even when its value matches the first; an empty value is stored
// as it is.
std::string Once(std::optional<std::string>& field, std::string_view name,
                 const std::string& value) {
  if (field) return "--" + std::string(name) + " is given twice";
  field = value;
  return {};
}

// A file name: given once, and not empty.
std::string OnceFileName(std::optional<std::string>& field, std::string_view name,
                         std::string_view spelling, const std::string& value) {
  // spelling names the option as the user typed it in the first error ("-o needs a file name"),
  // while Once reports the long name ("--output is given twice").
  if (value.empty()) return std::string(spelling) + " needs a file name";
  return Once(field, name, value);
}

// Serials keep their command-line order; a repeat is refused only when it matches exactly.
std::string StoreTool(Invocation& invocation, const std::string& serial) {
  if (serial.empty()) return "--tool needs a serial number";
  if (std::ranges::find(invocation.tools, serial) != invocation.tools.end()) {
    return "--tool " + serial + " is given twice";
  }
  invocation.tools.push_back(serial);
  return {};
}

// The whole text must parse: "250ms" stops at 'm' and is refused, as are "0", "-5" and values too
// large for int. A later --timeout replaces an earlier one.
std::string StoreTimeout(Invocation& invocation, const std::string& value) {
  int milliseconds = 0;
  const auto [end, error] =
      std::from_chars(value.data(), value.data() + value.size(), milliseconds);
  if (value.empty() || error != std::errc{} || end != value.data() + value.size() ||
      milliseconds <= 0) {
    return "--timeout needs a positive number of milliseconds, not '" + value + "'";
  }
  invocation.timeoutMs = milliseconds;
  return {};
}

// A value ParsePanelMode does not recognise leaves mode empty and returns the error.
std::string StoreMode(Invocation& invocation, const std::string& value) {
  if (invocation.mode) return "--mode is given twice";
  invocation.mode = ParsePanelMode(value);
  return invocation.mode ? std::string() : "--mode takes simple or advanced, not '" + value + "'";
}

// Selection steps are kept in the order given; their values are not checked here.
std::string AddStep(Invocation& invocation, SelectionStep::Kind kind, const std::string& value) {
  invocation.selection.push_back({kind, value});
  return {};
}

const std::vector<OptionSpec>& Options() {
  // Built once on first use; FindOption scans it front to back.
  static const std::vector<OptionSpec> kOptions{
      {"simulate", "", true,
       [](Invocation& i, const std::string& v) { return Once(i.simulate, "simulate", v); }},
      {"sim-state", "", true,
       [](Invocation& i, const std::string& v) {
         // Stored before the check, and a repeat replaces the earlier value instead of being
         // refused.
         i.simState = v;
         return v.empty() ? std::string("--sim-state needs a file name") : std::string();
       }},
      {"tool", "", true, StoreTool},
      {"each-tool", "", false,
       [](Invocation& i, const std::string&) {
         i.eachTool = true;
         return std::string();
       }},
      {"log", "", true,
       [](Invocation& i, const std::string& v) { return OnceFileName(i.log, "log", "--log", v); }},
      {"trace", "", false,
       [](Invocation& i, const std::string&) {
         i.trace = true;
         return std::string();
       }},
      {"json", "", false,
       [](Invocation& i, const std::string&) {
         i.json = true;
         return std::string();
       }},
      {"yes", "", false,
       [](Invocation& i, const std::string&) { return i.answers.AnswerAll(true); }},
      {"no", "", false,
       [](Invocation& i, const std::string&) { return i.answers.AnswerAll(false); }},
      {"answer", "", true,
       [](Invocation& i, const std::string& v) { return i.answers.AnswerKind(v); }},
      {"timeout", "", true, StoreTimeout},
      {"help", "h", false,
       [](Invocation& i, const std::string&) {
         i.help = true;
         return std::string();
       }},
      {"version", "", false,
       [](Invocation& i, const std::string&) {
         i.version = true;
         return std::string();
       }},
      {"fuse", "", true,
       [](Invocation& i, const std::string& v) {
         return AddStep(i, SelectionStep::Kind::Fuse, v);
       }},
      {"config", "", true,
       [](Invocation& i, const std::string& v) {
         return AddStep(i, SelectionStep::Kind::Config, v);
       }},
      {"set", "", true,
       [](Invocation& i, const std::string& v) { return AddStep(i, SelectionStep::Kind::Set, v); }},
      {"frame", "", true,
       [](Invocation& i, const std::string& v) {
         return AddStep(i, SelectionStep::Kind::Frame, v);
       }},
      {"mode", "", true, StoreMode},
      {"download", "", true,
       [](Invocation& i, const std::string& v) {
         if (v.empty()) return std::string("--download needs a program's name");
         return Once(i.download, "download", v);
       }},
      {"all", "", false,
       [](Invocation& i, const std::string&) {
         i.downloadAll = true;
         return std::string();
       }},
      {"device-id", "", true,
       [](Invocation& i, const std::string& v) { return Once(i.deviceId, "device-id", v); }},
      {"package", "", true,
       [](Invocation& i, const std::string& v) { return Once(i.package, "package", v); }},
      {"bulk", "", true,
       [](Invocation& i, const std::string& v) { return Once(i.bulk, "bulk", v); }},
      {"output", "o", true,
       [](Invocation& i, const std::string& v) {
         return OnceFileName(i.output, "output", "-o", v);
       }},
      {"save", "", true,
       [](Invocation& i, const std::string& v) {
         return OnceFileName(i.save, "save", "--save", v);
       }},
  };
  return kOptions;
}

// Long names must match exactly after "--", so "--jso" is unknown. Short forms are exactly two
// characters, so combined flags such as "-ho" are not recognised.
const OptionSpec* FindOption(std::string_view argument) {
  for (const OptionSpec& option : Options()) {
    if (argument.starts_with("--") && argument.substr(2) == option.name) return &option;
    if (!option.shortName.empty() && argument.size() == 2 && argument[0] == '-' &&
        argument.substr(1) == option.shortName) {
      return &option;
    }
  }
  return nullptr;
}

// What the command does not take, named for the user; empty when everything fits.
std::string CheckFits(const Invocation& invocation) {
  // Needs command set; ParseArguments sets it before calling here.
  const CommandInfo& info = *invocation.command;
  const std::string command = std::string(info.name);
  // The checks run in order and only the first mismatch is reported, so the user sees one problem
  // at a time.
  if (info.takesChip && invocation.chip.empty()) return command + " needs a CHIP name";
  if (info.selection == Selection::None && !invocation.selection.empty()) {
    return command + " takes no selection (--fuse, --config, --set, --frame)";
  }
  if (info.selection == Selection::Required && invocation.selection.empty()) {
    return command +
           " needs a selection: --fuse HEX, --config FILE.ksc, --set \"TITLE=CAPTION\" or --frame "
           "\"NAME=VALUE\"";
  }
  // Only commands that connect to a chip take --mode.
  if (!info.takesChip && invocation.mode) return command + " takes no --mode";
  if (!info.takesDeviceId && invocation.deviceId) return command + " takes no --device-id";
  if (info.needsDeviceId && !invocation.deviceId) return command + " needs --device-id ID";
  if (!info.takesPackage && (invocation.package || invocation.bulk)) {
    return command + " takes no --package or --bulk";
  }
  if (info.needsOutput && !invocation.output) return command + " needs -o FILE";
  if (!info.needsOutput && invocation.output) return command + " takes no -o";
  if (!info.takesSave && invocation.save) return command + " takes no --save";
  // This check applies to every command.
  if (!invocation.simState.empty() && !invocation.simulate) return "--sim-state needs --simulate";
  const bool program = info.command == Command::Program;
  // Running on more than one tool is refused for any command except program.
  if (OnSeveralTools(invocation) && !program) {
    return "--each-tool and more than one --tool are for program only";
  }
  // Even for program, --each-tool and --tool together are refused.
  if (invocation.eachTool && !invocation.tools.empty()) {
    return "--each-tool runs on every tool; give it or --tool SERIAL, not both";
  }
  if (invocation.log && !program) return command + " takes no --log";
  if (info.command != Command::Updates && (invocation.download || invocation.downloadAll)) {
    return command + " takes no --download or --all";
  }
  if (invocation.download && invocation.downloadAll)
    return "--download and --all exclude each other";
  return {};
}

}  // namespace

const std::vector<CommandInfo>& Commands() {
  // Each row is filled positionally in the order of CommandInfo's members, so adding a member
  // means editing every row.
  static const std::vector<CommandInfo> kCommands{
      {Command::Tools, "tools", "",
       "list configuration tools: index, model, serial, firmware, status", false, false,
       Selection::None, false, false, false, false, false},
      {Command::Chips, "chips", "", "list the chip names the selection offers", false, false,
       Selection::None, false, false, false, false, false},
      {Command::DevId, "devid", "CHIP", "Show Device ID", true, true, Selection::None, false, false,
       false, false, false},
      {Command::Select, "select", "CHIP",
       "device selection: device ID, display name, options and fuse string", true, true,
       Selection::None, false, false, false, false, false},
      {Command::Read, "read", "CHIP", "read the chip: configuration code and each option's value",
       true, true, Selection::None, false, false, false, false, false},
      {Command::Program, "program", "CHIP SELECTION", "program the chip with a selection", true,
       true, Selection::Required, false, false, false, false, false},
      {Command::Match, "match", "CHIP [--save FILE]",
       "set the selection to what the chip carries (optionally save it as .ksc)", true, true,
       Selection::None, false, false, false, false, true},
      {Command::Options, "options", "CHIP [--device-id ID] [SELECTION]",
       "offline: the option model of a catalogued chip version", false, true, Selection::Optional,
       true, false, false, false, false},
      {Command::Save, "save", "CHIP --device-id ID SELECTION -o FILE.ksc",
       "offline: write a configuration file", false, true, Selection::Required, true, true, false,
       true, false},
      {Command::Export, "export",
       "CHIP [--device-id ID] SELECTION [--package NAME] [--bulk NAME] -o FILE",
       "order export with CRC", false, true, Selection::Required, true, false, true, true, false},
      {Command::Updates, "updates", "[--download NAME | --all]",
       "check for updates of Otpix and the other Kelvra programs; download and verify their "
       "installers",
       false, false, Selection::None, false, false, false, false, false},
  };
  return kCommands;
}

const CommandInfo* FindCommand(std::string_view name) {
  const auto& commands = Commands();
  // Names match exactly and with case.
  const auto found = std::ranges::find(commands, name, &CommandInfo::name);
  return found == commands.end() ? nullptr : &*found;
}

ParsedArguments ParseArguments(const std::vector<std::string>& arguments) {
  ParsedArguments parsed;
  Invocation& invocation = parsed.invocation;
  // A script that asked for JSON gets it even when the command line is refused before --json.
  invocation.json = std::ranges::find(arguments, "--json") != arguments.end();
  std::vector<std::string> positional;
  for (std::size_t k = 0; k < arguments.size(); ++k) {
    std::string argument = arguments[k];
    // "--" ends option parsing, and everything after it is positional even when it starts with
    // '-'.
    if (argument == "--") {
      positional.insert(positional.end(), arguments.begin() + static_cast<long>(k) + 1,
                        arguments.end());
      break;
    }
    // A lone "-" and any word not starting with '-' are positional.
    if (argument.size() < 2 || argument[0] != '-') {
      positional.push_back(argument);
      continue;
    }
    std::optional<std::string> inlineValue;
    // Only long options split at '=': "--timeout=500" works, but "-o=x" keeps its text and is then
    // an unknown option.
    if (const auto equals = argument.find('=');
        argument.starts_with("--") && equals != std::string::npos) {
      inlineValue = argument.substr(equals + 1);
      argument.resize(equals);
    }
    const OptionSpec* option = FindOption(argument);
    if (option == nullptr) {
      parsed.error = "unknown option " + argument;
      return parsed;
    }
    std::string value;
    if (option->takesValue) {
      if (inlineValue) {
        value = *inlineValue;
      } else if (k + 1 < arguments.size()) {
        // The next argument is taken as it stands, so "--log --trace" names a log file "--trace".
        value = arguments[++k];
      } else {
        parsed.error = argument + " needs a value";
        return parsed;
      }
    } else if (inlineValue) {
      parsed.error = argument + " takes no value";
      return parsed;
    }
    if (std::string error = option->store(invocation, value); !error.empty()) {
      parsed.error = std::move(error);
      return parsed;
    }
  }

  if (positional.empty()) {
    // --help or --version alone is a valid command line without a command.
    if (!invocation.help && !invocation.version) parsed.error = "no command given";
    return parsed;
  }
  invocation.command = FindCommand(positional.front());
  if (invocation.command == nullptr) {
    parsed.error = "unknown command '" + positional.front() + "'";
    return parsed;
  }
  // With --help or --version, extra positionals and CheckFits are skipped.
  if (invocation.help || invocation.version) return parsed;
  // For example, "program KSC420 extra" allows 2 and fails on "extra", while "tools KSC420" allows
  // 1 and fails on "KSC420".
  const std::size_t allowed = invocation.command->takesChip ? 2 : 1;
  if (positional.size() > allowed) {
    parsed.error = "unexpected argument '" + positional[allowed] + "'";
    return parsed;
  }
  if (positional.size() == 2) invocation.chip = positional[1];
  // An empty error means the invocation was accepted.
  parsed.error = CheckFits(invocation);
  return parsed;
}

}  // namespace otpix::cli
