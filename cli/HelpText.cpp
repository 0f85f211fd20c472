/*
 * Assembles the program's help texts from fixed sections and the command table. GeneralHelp lists
 * every command from Commands() with its synopsis and summary, then appends the selection, global
 * options, output and exit status sections. CommandHelp gives one command's usage line, summary
 * and details, and adds the selection section only for commands that take a selection. The global
 * options section is built on each call, so its list of question kinds always comes from
 * QuestionKindNames() rather than being written into the text.
 */
#include "cli/HelpText.h"

#include <map>

#include "cli/Answers.h"

namespace otpix::cli {
namespace {

// The selection steps section, shared by both help texts. The frame control names and scale
// letters in it are written by hand rather than taken from the frame data, so they must agree with
// what ApplyFrameControl accepts for each chip. It also states that the steps apply in the order
// given and that a fuse string that is not a selection of the chip is refused with exit status 2.
constexpr const char* kSelection =
    "SELECTION (steps applied in the order given):\n"
    "  --fuse HEX              type a fuse string into the box and set the selection from it\n"
    "  --config FILE.ksc       load a configuration file (it must be for this chip version)\n"
    "  --set \"TITLE=CAPTION\"   choose CAPTION in the option titled TITLE (repeatable); on\n"
    "                          the KSC520 and KSC540 only in Advanced mode (--mode advanced)\n"
    "  --frame \"NAME=VALUE\"    KSC520 and KSC540: set a control of the special option frame\n"
    "                          (repeatable). Drop-downs by their label and an entry:\n"
    "                            \"Sensitivity Selection=External|Internal\"\n"
    "                            \"Output Mode=Dir-A\" (the chip's output modes)\n"
    "                            \"Prox Level Selection=Default|Alternative\"\n"
    "                            \"User Defined T04=High|Low\" (KSC520)\n"
    "                          Sliders by group and caption and a letter of their scale; the\n"
    "                          sliders move only with \"Sensitivity Selection=Internal\":\n"
    "                            KSC520: \"Touch CH [7:0]=A|B|C|D\", \"Touch CH [8]=A|C\" (T04 "
    "Low)\n"
    "                            or B|D (T04 High), \"Prox P [7:0]=H|F\" (Default) or L|I\n"
    "                            (Alternative), \"Prox P [8]=I|H|G|F\" (Default) or L|K|J|E\n"
    "                            KSC540: \"Touch=A|B|C|D\" (CH [3:0]), \"Prox=I|H|G|F\" (Default)\n"
    "                            or L|K|J|E (Alternative) (P [3:0])\n"
    "                          A wrong name or value is refused with the valid ones listed.\n"
    "  A fuse string that is no selection of the chip (the window would fall back to the\n"
    "  closest one) is refused with exit status 2 before anything is burned or written.\n";

// The first half of the global options section. It ends with "The kinds:" because GlobalOptions
// appends the list of question kinds straight after it, followed by kGlobalRest. Splitting the
// text here keeps the kind list between --answer and --timeout.
constexpr const char* kGlobalTools =
    "GLOBAL OPTIONS:\n"
    "  --simulate SETUP   use simulated tools (the simulator's setup string, e.g.\n"
    "                     \"UT540:KSC420D\"; \"UT540\" alone is a tool with an empty socket)\n"
    "  --sim-state FILE   keep the simulated chips' fuses in FILE between runs\n"
    "  --tool SERIAL      use the tool with this serial number only; program takes it more\n"
    "                     than once and runs on those tools at once, as with --each-tool\n"
    "  --each-tool        program: run on every connected tool at once, each tool in its own\n"
    "                     session holding its lock; questions are answered by --yes, --no\n"
    "                     and --answer only. One block per tool, each line prefixed by the\n"
    "                     tool's serial (--json: elapsedMs, a tools array of the usual\n"
    "                     objects, each with its serial, and failed), then 'summary: N of M tools "
    "succeeded;\n"
    "                     failed: SERIALS'. Exit status 0 only when every tool succeeded\n"
    "  --log FILE         program: append one JSON line per tool run to FILE (fields in the\n"
    "                     README), flushed to disk before the next chip; a log that cannot be\n"
    "                     written stops the run before any burn (exit status 2)\n"
    "  --trace            print every report exchanged with the tool on standard error\n"
    "                     (\"> \" written, \"< \" read, bytes in hexadecimal)\n"
    "  --json             one JSON document on standard output instead of text\n"
    "  --yes | --no       the answer to every question the workflow asks; without them the\n"
    "                     question is asked on the terminal, and refused (No) when standard\n"
    "                     input is not a terminal\n"
    "  --answer KIND=yes|no\n"
    "                     the answer to every question of one kind, before --yes or --no\n"
    "                     (repeatable); program burns another chip than the one named only\n"
    "                     with --answer switch=yes. The kinds:\n";

// The rest of the global options, which follow the list of question kinds. The default timeout and
// mode stated here are text only: nothing in this file reads or enforces them.
constexpr const char* kGlobalRest =
    "  --timeout MS       the deadline of one exchange with the tool (default 2000)\n"
    "  --mode simple|advanced\n"
    "                     KSC520 and KSC540: the option panel's mode for a command with a\n"
    "                     CHIP (default simple: the special frame edits, the options only show\n"
    "                     the result; advanced: every option is set with --set)\n"
    "  -h, --help         this help; 'otpix-cli COMMAND --help' explains one command\n"
    "  --version          the program's version\n";

// Describes the text and JSON output of a command. The JSON keys named here (deviceId,
// catalogueDeviceId, nearestVersion, displayName, fuseString, icData, frame, options with their
// fields, partNumber, exportFile, configFile, error) mirror the fields of CommandResult and
// OptionLine. A field added to or renamed in those structures should be reflected here too.
constexpr const char* kOutput =
    "OUTPUT:\n"
    "  Every message-list line as 'I <text>' (information) or 'E <text>' (error), every\n"
    "  message box as '[warning] <text>', '[error] <text>', '[info] <text>' or\n"
    "  '[question] <text>' followed by '[kind] -> <answer>'. Then the result: for select, read,\n"
    "  match and options the device, its device ID ('device ID: <chip's> (nearest catalogued:\n"
    "  <row's>)' when the chip's version has no catalogue row and the nearest version's is in\n"
    "  use), 'fuse string: <hex>' ('ic data: <hex>' for read and match), for the KSC520 and\n"
    "  KSC540 one 'frame <name>: <value>' line per frame control, and one '<title>: <caption>'\n"
    "  line per option (read: the chip's value, marked ' *' where it differs from the\n"
    "  selection).\n"
    "  With --json: one object with ok, exitStatus, deviceId (the chip's), catalogueDeviceId\n"
    "  (the catalogue row's), nearestVersion, displayName, fuseString, icData, frame\n"
    "  {name: value}, options [{title, caption, choices, bits, from, to, enabled, read,\n"
    "  differs}], messages [{kind, text}], partNumber and exportFile or configFile, and error\n"
    "  when refused.\n";

// Statuses 0, 1 and 2 are kExitDone, kExitFailed and kExitBadInput of CommandResult. The help text
// states which cases lead to each.
constexpr const char* kExit =
    "EXIT STATUS:\n"
    "  0  the command did what it was asked (program: \"Programming Successful\")\n"
    "  1  the workflow reported a failure, a question was answered No, or the window would\n"
    "     not offer the action with this tool (e.g. Program Chip on a UD900)\n"
    "  2  bad command line, unknown chip, or an unreadable or invalid input file\n"
    "  130, 143, 129  interrupted by SIGINT (Ctrl-C), SIGTERM or SIGHUP: the running workflow\n"
    "     ended first (a burn is never cut short), then the tool was switched off and the log\n"
    "     line written; a second signal ends the program at once\n";

// What each command does beyond its summary, with an example that runs on the simulator.
const std::map<Command, std::string>& Details() {
  // A function-local static, built on the first call; since C++11 its initialization is
  // thread-safe. CommandHelp looks commands up with at(), so any Command that can reach
  // CommandHelp needs an entry here, or std::out_of_range is thrown. The examples all use a
  // simulated setup or run offline, so they can be tried without tools attached.
  static const std::map<Command, std::string> kDetails{
      {Command::Tools,
       "Lists the configuration tools present. Example:\n"
       "  otpix-cli --simulate \"UT540#A1;UT520#B2\" tools\n"},
      {Command::Chips,
       "Lists the chip names the device selection offers, with the device each one selects\n"
       "(KSC420 selects the KSC420D, KSC528 the KSC526). Names are not case-sensitive.\n"
       "options, save and export also take the chip names the selection switches to (KSC528,\n"
       "KSC930DC, KSC420S, KSC534, ...) for that chip's own versions; a device ID of another\n"
       "chip switches where the selection switches by itself (KSC526 with 2E01: the KSC528).\n"},
      {Command::DevId,
       "Runs the device selection for CHIP, then Show Device ID. Example:\n"
       "  otpix-cli --simulate UT540:KSC420D devid KSC420\n"},
      {Command::Select,
       "Runs the device selection for CHIP on the chip in the tool (switches and questions\n"
       "included) and shows the device ID, the name, the options and the fuse string.\n"
       "Example:\n"
       "  otpix-cli --simulate UT540:KSC420D select KSC420\n"},
      {Command::Read,
       "Runs the device selection, then reads the chip twice and shows its configuration code\n"
       "and each option's value beside the selection. Example:\n"
       "  otpix-cli --simulate UT540:KSC420D,fuses=1000 read KSC420\n"},
      {Command::Program,
       "Runs the device selection, applies the SELECTION and programs the chip: burned fuses\n"
       "can never be unburned. A chip with conflicting existing fuses asks first.\n"
       "Only the chip named is burned: when the selection ends on another chip (after the\n"
       "switch question or by itself, e.g. a KSC420D where KSC420S was named), nothing is\n"
       "burned and the chip found is named, exit status 1, unless --answer switch=yes accepts\n"
       "the switch (--yes alone does not). KSC420 names the KSC420D, KSC930 the KSC930DB.\n"
       "Example:\n"
       "  otpix-cli --simulate UT540:KSC420D --sim-state bench.json program KSC420 --fuse 01000\n"},
      {Command::Match,
       "Runs the device selection, then sets the selection to what the chip carries;\n"
       "--save FILE writes it as a configuration file. Example:\n"
       "  otpix-cli --simulate UT540:KSC420D,fuses=1000 match KSC420 --save chip.ksc\n"},
      {Command::Options,
       "Offline: the options of a catalogued chip version (without --device-id the version\n"
       "a --config file was saved for, else the chip's first catalogue row), after the\n"
       "SELECTION when one is given. Example:\n"
       "  otpix-cli options KSC536\n"},
      {Command::Save,
       "Offline: writes the SELECTION as a configuration file for the chip version with\n"
       "that device ID. Example:\n"
       "  otpix-cli save KSC420 --device-id 0102 --fuse 01000 -o chip.ksc\n"},
      {Command::Export,
       "Offline: writes the order details of the SELECTION with their CRC; --package and\n"
       "--bulk choose by name (default: the first package and its first bulk packaging).\n"
       "Example:\n"
       "  otpix-cli export KSC420 --set \"Output Mode=Toggle\" --package ST -o order.txt\n"},
      {Command::Updates,
       "Checks the maker's version file and lists each program it names: regName, appName,\n"
       "webVersion, installedVersion and the action offered (download, install or none).\n"
       "--download NAME (a regName) or --all downloads the installers into the Updates folder,\n"
       "verifies them (MD5 digest, archive contents) and prints where each installer lies;\n"
       "an installer downloaded earlier is verified again. No installer is ever started.\n"
       "The server is [Kelvra_Otpix] UpdateBase=https://... of the machine settings\n"
       "(/etc/kelvra/software.ini or $KELVRA_SOFTWARE_INI); OTPIX_UPDATE_BASE overrides it and\n"
       "OTPIX_UPDATE_CA names a certificate file trusted besides the system's (test servers).\n"
       "Installed versions: [<regName>] Version= of the machine settings. Example:\n"
       "  otpix-cli updates --download Kelvra_Otpix\n"},
  };
  return kDetails;
}

// Builds each kind line as four spaces plus the kind name, padded with spaces to 21 characters,
// then the kind's question text. For example, a six-letter name gets 11 spaces of padding, so
// every question text starts in the same column. The kind list then sits between the two fixed
// halves.
std::string GlobalOptions() {
  std::string kinds;
  for (const QuestionKindName& kind : QuestionKindNames()) {
    std::string name = "    " + std::string(kind.name);
    name.resize(21, ' ');
    kinds += name + std::string(kind.asks) + "\n";
  }
  return kGlobalTools + kinds + kGlobalRest;
}

// Gives "  otpix-cli [GLOBAL OPTIONS] NAME SYNOPSIS" with a newline. When the synopsis is empty,
// it is left out together with its separating space.
std::string Usage(const CommandInfo& command) {
  std::string usage = "  otpix-cli [GLOBAL OPTIONS] " + std::string(command.name);
  if (!command.synopsis.empty()) usage += " " + std::string(command.synopsis);
  return usage + "\n";
}

}  // namespace

// Each command takes two lines: its name and synopsis, then its summary indented by six spaces.
// Commands appear in the order Commands() returns them.
std::string GeneralHelp() {
  std::string help =
      "otpix-cli: configure and burn the OTP option fuses of Kelvra touch and proximity sensor\n"
      "chips through the Kelvra configuration tools, or prepare configurations offline.\n\n"
      "Usage: otpix-cli [GLOBAL OPTIONS] COMMAND [ARGS]\n\nCOMMANDS:\n";
  for (const CommandInfo& command : Commands()) {
    std::string line = "  " + std::string(command.name);
    if (!command.synopsis.empty()) line += " " + std::string(command.synopsis);
    help += line + "\n      " + std::string(command.summary) + "\n";
  }
  // The sections follow the command list in a fixed order, each separated by a blank line:
  // selection, global options, output, exit status.
  return help + "\n" + kSelection + "\n" + GlobalOptions() + "\n" + kOutput + "\n" + kExit;
}

// A full stop is appended to the summary here, so the summaries in the command table are written
// without one. The details follow straight after on the next line.
std::string CommandHelp(const CommandInfo& command) {
  std::string help = "Usage:\n" + Usage(command) + "\n" + std::string(command.summary) + ".\n" +
                     Details().at(command.command);
  // Commands whose CommandInfo says they take no selection get no selection section.
  if (command.selection != CommandInfo::Selection::None) help += std::string("\n") + kSelection;
  // The output section is left out of a single command's help, while the global options and exit
  // statuses are always included.
  return help + "\n" + GlobalOptions() + "\n" + kExit;
}

}  // namespace otpix::cli
