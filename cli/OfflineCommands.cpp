/*
 * Runs the commands that need no tool. chips lists the selection window's names. The others open
 * the named chip's catalogue version offline, apply the mode and then the selection steps in
 * command-line order, and save or export before describing the chip. Each failure up to the
 * workflow becomes a bad-input result carrying the problem; after that, the workflow's outcome
 * sets the exit status.
 */
#include <algorithm>
#include <ctime>

#include "base/LocalTime.h"
#include "base/Text.h"
#include "cli/ChipView.h"
#include "cli/Commands.h"
#include "cli/ExitStatus.h"
#include "cli/FrameInput.h"
#include "cli/NamedChip.h"
#include "cli/SelectionInput.h"
#include "devicedata/AnsiText.h"
#include "families/ChipButtons.h"
#include "session/Headless.h"
#include "workflows/OfflineChip.h"

namespace otpix::cli {
namespace {

// Joins quoted names, converted to UTF-8, with commas for error messages, or gives "none" for an
// empty list.
std::string Listed(const devicedata::StringList& names) {
  std::string text;
  for (const std::string& name : names) {
    text += (text.empty() ? "'" : ", '") + devicedata::AnsiToUtf8(name) + "'";
  }
  return text.empty() ? "none" : text;
}

// The index of a name in either list (letter case ignored), or -1.
int IndexIn(std::string_view name, const devicedata::StringList& first,
            const devicedata::StringList& second = {}) {
  // The first list is searched fully before the second. The returned index does not say which list
  // matched, so callers use it as one index into both lists.
  for (const auto* list : {&first, &second}) {
    for (std::size_t k = 0; k < list->size(); ++k) {
      if (base::EqualIgnoringCase(devicedata::AnsiToUtf8((*list)[k]), name))
        return static_cast<int>(k);
    }
  }
  return -1;
}

// The local date and time in the user's formats.
std::string LocalTime(const char* format) {
  const base::LocalTime local = base::LocalTimeAt(std::time(nullptr));
  char text[64];
  // strftime returns 0 when the text does not fit in 64 bytes, and that yields an empty string.
  const std::size_t length = std::strftime(text, sizeof text, format, &local.fields);
  return std::string(text, length);
}

CommandResult ListChips() {
  CommandResult result;
  result.exitStatus = kExitDone;
  result.listingName = "chips";
  // The names of the shown chip buttons (and the other name a button answers to), as the
  // selection window offers them, and the hidden button its search box reaches (KSC630).
  const std::span<const std::string_view> searchBox = families::SearchBoxEntries();
  for (const families::ChipButton& button : families::ChipButtons()) {
    // A hidden button is listed only when the search box reaches it. Each listed button gives one
    // row per non-empty name, its alias included.
    const bool searchable = std::ranges::find(searchBox, button.name) != searchBox.end();
    if (!button.shown && !searchable) continue;
    const std::string_view group = families::ChipGroupOf(button.group).listingName;
    for (const std::string_view name : {button.name, button.alias}) {
      if (name.empty()) continue;
      ListingRow row{{"name", std::string(name)},
                     {"device", std::string(button.device)},
                     {"channels", std::string(group)}};
      // Rows of hidden buttons carry a fourth field, so rows do not all have the same fields.
      if (!button.shown) row.emplace_back("reach", "by name only");
      result.listing.push_back(std::move(row));
    }
  }
  return result;
}

// Chooses the package and bulk packaging of the order by name, among the packages the chip
// shown as displayName is sold in.
std::string ChoosePackaging(const Invocation& invocation, editor::ConfigurationEditor& editor,
                            const std::string& displayName) {
  editor::OrderNumber& order = editor.Order();
  const devicedata::TPackaging& packaging = editor.Model().Definition().FPackaging;
  if (invocation.package) {
    // The package may be named in full or by its abbreviation, letter case ignored.
    const int package =
        IndexIn(*invocation.package, packaging.PackageType, packaging.PackageTypeAb);
    if (package < 0) {
      return "--package " + *invocation.package + ": the packages are " +
             Listed(packaging.PackageType) + " (" + displayName + ")";
    }
    // The package is set before --bulk is looked up, because BulkItems is read after this and
    // names the bulk packagings of the chosen package.
    order.PackageChanged(package);
  }
  if (invocation.bulk) {
    const int bulk = IndexIn(*invocation.bulk, order.BulkItems());
    if (bulk < 0) {
      return "--bulk " + *invocation.bulk + ": the bulk packagings of this package are " +
             Listed(order.BulkItems());
    }
    order.BulkChanged(bulk);
  }
  return {};
}

}  // namespace

CommandResult BadInput(std::string error) {
  CommandResult result;
  result.exitStatus = kExitBadInput;
  result.error = std::move(error);
  return result;
}

std::string ResolveChip(const Invocation& invocation, CommandResult& bad) {
  // Commands that touch a chip use the window's device, whose chip in the tool then decides; the
  // other commands use the chip the name stands for.
  std::string device =
      invocation.command->touchesChip ? WindowDevice(invocation.chip) : NamedChip(invocation.chip);
  if (device.empty()) {
    bad = BadInput("unknown chip '" + invocation.chip + "' ('otpix-cli chips' lists the names)");
  }
  return device;
}

CommandResult RunOfflineCommand(RunContext& context) {
  const Invocation& invocation = context.invocation;
  if (invocation.command->command == Command::Chips) return ListChips();

  CommandResult result;
  const std::string deviceName = ResolveChip(invocation, result);
  if (deviceName.empty()) return result;
  // The editor's timer needs no real time here.
  session::Headless headless(session::TimeKind::Simulated);
  session::PendingTimer& timer = headless.Timer();
  workflows::OfflineChip chip(context.ui, timer, context.ui);
  // Without --device-id, a configuration file names the version it was saved for; when the
  // chip has no such version, its first one is opened and the load refuses the file.
  const std::optional<std::string> recorded =
      invocation.deviceId ? std::nullopt : RecordedDeviceId(invocation.selection);
  // A recorded ID is tried first. When there is none, or opening that version fails, the chip is
  // opened again with --device-id; that is empty whenever a recorded ID was tried, so the chip's
  // first catalogue row is used.
  if (!recorded || !chip.Open(deviceName, recorded).empty()) {
    if (std::string problem = chip.Open(deviceName, invocation.deviceId); !problem.empty()) {
      return BadInput(std::move(problem));
    }
  }
  editor::ConfigurationEditor& editor = chip.Editor();
  if (invocation.mode) {
    if (std::string problem = ApplyPanelMode(editor, *invocation.mode); !problem.empty()) {
      return BadInput(std::move(problem));
    }
  }
  if (std::string problem = ApplySelection(editor, invocation.selection, chip.DeviceId(),
                                           context.transcript, [&] { timer.FireAll(); });
      !problem.empty()) {
    return BadInput(std::move(problem));
  }

  workflows::Outcome outcome = workflows::Outcome::Done();
  switch (invocation.command->command) {
    case Command::Save:
      outcome = chip.SaveConfiguration(*invocation.output);
      // The file is reported only when saving succeeded. The chip is still shown on failure, and
      // the outcome sets the exit status.
      if (outcome.IsDone()) result.configFile = *invocation.output;
      break;
    case Command::Export:
      if (std::string problem = ChoosePackaging(invocation, editor, chip.DisplayName());
          !problem.empty()) {
        return BadInput(std::move(problem));
      }
      outcome = chip.ExportOrder(*invocation.output, LocalTime("%x"), LocalTime("%X"));
      // The part number is reported even when the export fails.
      result.partNumber = devicedata::AnsiToUtf8(editor.Order().PartNumber());
      if (outcome.IsDone()) result.exportFile = *invocation.output;
      break;
    default:
      break;
  }
  ShowChip(result, editor, {chip.DisplayName(), chip.DeviceId(), chip.DeviceId()}, {});
  result.exitStatus = ExitStatusOf(outcome);
  return result;
}

}  // namespace otpix::cli
