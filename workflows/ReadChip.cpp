/*
 * Runs the Read action for the selected chip. ReadButtonClick takes the click guard, connects,
 * reads the fuse banks twice and compares them, then turns the fuse bits into a configuration code
 * and one read value per option item. ReadChipTwice, ConnectToTheSelectedChip and Abort return an
 * Ending: it is empty to go on, or it holds the Outcome that ends the run. Each path past the
 * click guard ends with EndWorkflow. The fuse bits and values are kept in the shared readout, so
 * ModeSwitched can rebuild the values without reading the chip again.
 */
#include <algorithm>
#include <utility>

#include "editor/FuseBits.h"
#include "editor/FuseString.h"
#include "workflows/ChipOperations.h"
#include "workflows/FuseBitText.h"
#include "workflows/WorkflowCodes.h"

namespace otpix::workflows {
namespace {

// Returned as the Done text of every completed read, but logged only when the user started the
// read.
constexpr std::string_view kReadSuccessfully = "IC data read successfully";
constexpr std::string_view kReadError = "Device Error : Read Error";

}  // namespace

ChipOperations::ChipOperations(const WorkflowContext& context, ClickGuard& guard,
                               const ToolState& tool, ChipConnection& connection,
                               ChipSelection& selection, ChipReadout& readout,
                               editor::ConfigurationEditor& optionEditor, bool programming)
    : WorkflowPart(context, guard),
      tool_(tool),
      connection_(connection),
      selection_(selection),
      readout_(readout),
      editor(optionEditor),
      definition(optionEditor.Model().Definition()),
      FIsProgramming(programming) {}

// Gives 48 only for a 48-fuse definition in the 48-bit group; otherwise 16 for 16 fuses and 32 for
// any other count, so 24 fuses give 32.
int ChipOperations::FuseDigits() const {
  if (selection_.InGroup48() && definition.FNrFuses == 48) return 48;
  return definition.FNrFuses == 16 ? 16 : 32;
}

std::string ChipOperations::ConfigurationCode(std::string_view bits) const {
  std::string kept = KeepItemBits(bits, definition.List);
  // The fuse string is formed over 32 bits (48 for the 48-bit group).
  const std::size_t width = selection_.InGroup48() ? 48 : 32;
  // Only pads on the left: 20 kept bits in a 32-bit group get 12 leading zeros, and a longer
  // string is left as it is.
  if (kept.size() < width) kept.insert(0, width - kept.size(), '0');
  return editor::FormatFuseString(kept, definition.FNrFuses, selection_.Choice());
}

toollink::ToolResult ChipOperations::ReadChipBanks(std::span<std::uint8_t> banks, bool second) {
  ChipDriver& driver = Component(selection_.Drivers().component);
  // Only the second read can verify, and only when the selected row asks for it; all other reads
  // use ReadFuses.
  const bool verify = second && selection_.Row()->secondRead == SecondRead::Verify;
  return verify ? driver.VerifyFuses(banks) : driver.ReadFuses(banks);
}

Outcome ChipOperations::ReadButtonClick() {
  // Another run holding the guard makes this one busy, unless a workflow handed this read over
  // through FTelRead.
  if (clickGuard.IsSet() && !FTelRead) return Busy();
  // The caller's hand-over counts for this run only: a run that ends early must not leave it
  // set, or the next click on Read would pass the click guard and lose its success line.
  const bool calledByWorkflow = std::exchange(FTelRead, false);
  ctx_.ui.ShowWaitWindow();
  clickGuard.Set();
  ctx_.ui.ProcessPendingEvents();
  if (!ctx_.tool.HasConnectedTool()) {
    ReportFailure(kNoHardware, false);
    EndWorkflow();
    return Outcome::Failed(kNoHardware);
  }
  // With FPartRead set the chip is not read, and the fuse bits already in the readout are shown
  // again.
  if (!FPartRead) {
    if (Ending ending = ReadChipTwice()) return *ending;
  }

  ctx_.ui.SetIcDataCode("(" + ConfigurationCode(readout_.fuseBits) + ")");
  std::optional<std::vector<ReadValueBox>> values = ReadValuesOf(readout_.fuseBits);
  if (!values) {
    ReportFailure(kReadError, true);
    readout_.values.clear();
    ctx_.ui.ShowReadValues(readout_.values);
    EndWorkflow();
    return Outcome::Failed(kReadError);
  }
  ShowReadValues(std::move(*values));
  if (!calledByWorkflow) Info(kReadSuccessfully);
  EndWorkflow();
  return Outcome::Done(kReadSuccessfully);
}

std::optional<std::vector<ReadValueBox>> ChipOperations::ReadValuesOf(std::string_view bits) const {
  std::vector<ReadValueBox> values;
  const auto& rows = editor.Model().Panel().rows;
  for (std::size_t k = 0; k < definition.List.size(); ++k) {
    const devicedata::TItem& item = definition.List[k];
    const std::optional<int> choice =
        item.Enabled ? editor::FindOptionByValue(item, editor::FieldValue(bits, item))
                     : std::optional<int>(0);
    // A disabled item skips the lookup and takes option 0; one unknown or out-of-range option
    // fails the whole list, so no partial readout is shown.
    if (!choice || *choice >= static_cast<int>(item.OptionTitles.size())) return std::nullopt;
    const std::string& title = item.OptionTitles[static_cast<std::size_t>(*choice)];
    // A value is flagged when the panel has no row for its item or that row shows another caption.
    const bool differs = k >= rows.size() || rows[k].ShownCaption() != title;
    values.push_back({title, differs});
  }
  return values;
}

void ChipOperations::ShowReadValues(std::vector<ReadValueBox> values) {
  readout_.values = std::move(values);
  ctx_.ui.ShowReadValues(readout_.values);
  editor.ShowFrameReadMarks(readout_.fuseBits);
}

void ChipOperations::ModeSwitched(bool simple) {
  // Rebuilt only while a readout is shown; if rebuilding fails, the old values stay on screen.
  if (!readout_.values.empty()) {
    if (std::optional<std::vector<ReadValueBox>> values = ReadValuesOf(readout_.fuseBits)) {
      ShowReadValues(std::move(*values));
    }
  }
  ctx_.ui.ModeSwitched(simple);
}

ChipOperations::Ending ChipOperations::ReadChipTwice() {
  if (Ending ending = ConnectToTheSelectedChip()) return ending;
  std::array<std::uint8_t, 6> first{};
  std::array<std::uint8_t, 6> second{};
  // Banks() must not exceed 6, the size of both buffers; spare bytes stay zero.
  const auto banks = static_cast<std::size_t>(selection_.Row()->Banks());
  for (auto* read : {&first, &second}) {
    const std::span<std::uint8_t> target(read->data(), banks);
    if (const toollink::ToolResult result = ReadChipBanks(target, read == &second); !result.Ok()) {
      return Abort(ErrorText(result));
    }
  }
  SwitchChipOff();
  if (const families::ToolModelRow* tool = families::FindToolModel(ctx_.tool.ProductID())) {
    // The wait comes from the tool's model row: the frame-read time for rows with a special frame,
    // the chip-off time otherwise. No row, or a time of zero, means no wait.
    const int settle =
        selection_.Row()->specialFrame != nullptr ? tool->frameReadSettleMs : tool->chipOffSettleMs;
    if (settle > 0) Wait(settle);
  }
  // Taken from the first read before the compare, so the readout holds these bits even when the
  // compare fails.
  readout_.fuseBits = BanksToBits(std::span(first.data(), banks), FuseDigits());
  // At most four bytes are compared; with 6 banks, bytes 4 and 5 may differ without an error.
  const std::size_t compared = std::min<std::size_t>(banks, 4);
  if (!std::equal(first.begin(), first.begin() + compared, second.begin())) {
    constexpr std::string_view kOtpReadError = "OTP Device Error : Read";
    ReportFailure(kOtpReadError, true);
    EndWorkflow();
    return Outcome::Failed(kOtpReadError);
  }
  return std::nullopt;
}

Outcome ChipOperations::Abort(std::string_view text) {
  ReportFailure(text, true);
  SwitchChipOff();
  EndWorkflow();
  return Outcome::Failed(text);
}

ChipOperations::Ending ChipOperations::ConnectToTheSelectedChip() {
  if (!selection_.Complete()) {
    const std::string text = ErrorText(toollink::NoChipFamilyCode);
    static_cast<void>(Abort(text));  // no chip is selected: refused rather than failed
    return Outcome::Refused(text);
  }
  if (!ConnectToChip().Ok()) return Abort("Device did not enter debug mode");
  std::string chipId;
  if (const toollink::ToolResult result = ReadDeviceID(chipId); !result.Ok()) {
    return Abort(ErrorText(result));
  }
  // A chip that CheckSameChip accepts lets the read go on; any other chip ends the run and brings
  // the selection window back.
  if (selection_.CheckSameChip(chipId)) return std::nullopt;
  constexpr std::string_view kDeviceChanged = "Device changed";
  ReportFailure(kDeviceChanged, false);
  SwitchChipOff();
  EndWorkflow();
  static_cast<void>(selection_.Selectdevice1Click());  // only shows the selection window again
  return Outcome::Failed(kDeviceChanged);
}

void ChipOperations::ReportFailure(std::string_view text, bool redLed) {
  Error("");
  Error(text);
  Error("");
  // The red light is set only while programming on a UT530-family tool. Programming is then
  // cleared, so later failures in the same run do not set it again.
  if (redLed && FIsProgramming && tool_.Flags().IsUT530Family()) {
    static_cast<void>(ctx_.tool.SetLED(toollink::TLedColor::lc530Red));  // the light is a hint only
  }
  FIsProgramming = false;
}

}  // namespace otpix::workflows
