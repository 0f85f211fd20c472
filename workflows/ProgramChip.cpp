#include <algorithm>
#include <span>
#include <utility>

#include "devicedata/AnsiText.h"
#include "toollink/ToolIdentity.h"
#include "workflows/ChipOperations.h"
#include "workflows/FuseBitText.h"
#include "workflows/WorkflowCodes.h"

namespace otpix::workflows {
namespace {

constexpr std::string_view kConflictQuestion =
    "There is an existing configuration on the IC.\nProgramming the IC with the current selected\n"
    "configuration will yield undesired effects.\n\nDo you want to continue?";
constexpr std::string_view kKsc510Note =
    "Please note that for the selected option, 'I2C with reset indication', to function properly "
    "the following settings should be selected :\n\r\rMovement Output Type = Normal (PFM)\n\r"
    "Reseed Time After No Movement = 2s\n\r\rDo you want to continue with the programming?";
constexpr std::string_view kProgrammingSuccessful = "Programming Successful";
constexpr std::string_view kProgrammingFailed = "PROGRAMMING FAILED!";
constexpr std::string_view kProgrammingAborted = "Programming aborted";
constexpr std::string_view kOtpDeviceError = "OTP Device Error";
constexpr std::string_view kException = "Exception";

// The bytes of a fuse bit string, byte 0 holding bits 0-7.
std::array<std::uint8_t, 6> BitsToBytes(std::string_view bits) {
  std::array<std::uint8_t, 6> bytes{};
  const auto size = static_cast<int>(bits.size());
  for (int bit = 0; bit < std::min(size, 48); ++bit) {
    if (bits[size - 1 - bit] == '1') bytes[bit / 8] |= static_cast<std::uint8_t>(1u << (bit % 8));
  }
  return bytes;
}

// R = E OR S differs from both: the chip has bits the selection lacks and the selection adds bits.
bool Conflicts(std::string_view existing, std::string_view selected) {
  std::string combined(existing);
  for (std::size_t i = 0; i < combined.size(); ++i) {
    if (selected[i] == '1') combined[i] = '1';
  }
  return combined != existing && combined != selected;
}

std::optional<std::string> TitleOf(const devicedata::TItem& item, std::string_view pattern) {
  const auto found = std::ranges::find(item.OptionData, pattern);
  if (found == item.OptionData.end()) return std::nullopt;
  const auto index = static_cast<std::size_t>(found - item.OptionData.begin());
  if (index >= item.OptionTitles.size()) return std::nullopt;
  return item.OptionTitles[index];
}

// Bits burned under an option the user cannot choose (a greyed-out item) stay burned whatever
// the selection holds; the line says so before anything is burned.
std::optional<std::string> BurnedUnderGreyedOutItem(const devicedata::TItem& item,
                                                    std::string_view existingBits) {
  const std::string bits = ItemBits(existingBits, item);
  if (item.Enabled || bits.find('1') == std::string::npos) return std::nullopt;
  const std::optional<std::string> caption = TitleOf(item, bits);
  return "The chip already has bits burned under the greyed-out option '" +
         devicedata::AnsiToUtf8(item.Title) + "'" +
         (caption ? " ('" + devicedata::AnsiToUtf8(*caption) + "')" : std::string()) +
         "; programming leaves them as they are";
}

}  // namespace

bool ChipOperations::CompareOptions(std::string_view selected, std::string_view read,
                                    bool& allCorrect) {
  auto& options = editor.Model();
  const auto& items = definition.List;
  for (std::size_t k = 0; k < items.size(); ++k) {
    const devicedata::TItem& item = items[k];
    if (!item.Enabled) continue;
    const std::string selectedBits = ItemBits(selected, item);
    const std::string readBits = ItemBits(read, item);
    if (selectedBits == readBits) continue;
    const auto selectedTitle = TitleOf(item, selectedBits);
    const auto readTitle = TitleOf(item, readBits);
    if (!selectedTitle || !readTitle) return false;
    // A chip that halts never may store the 15 s halt time as 45 s: both mean the same then.
    const auto& rows = options.Panel().rows;
    const bool neverHalt =
        k > 0 && k - 1 < rows.size() && rows[k - 1].ShownCaption() == "Never Halt";
    if (*selectedTitle == "15 Seconds" && *readTitle == "45 Seconds" && neverHalt) {
      static_cast<void>(options.SetComboIndex(static_cast<int>(k), "45 Seconds"));  // it exists
      continue;
    }
    allCorrect = false;
  }
  return true;
}

struct ChipOperations::ProgramRun {
  ProgramRun(const FamilyRow& familyRow, ChipDriver& chipDriver, std::string selectionBits)
      : row(familyRow),
        driver(chipDriver),
        banks(static_cast<std::size_t>(familyRow.Banks())),
        selection(std::move(selectionBits)),
        burn(BitsToBytes(selection)),
        intended(BanksToBits(BurnBanks(), Bits())) {}

  [[nodiscard]] bool TwoBanks() const { return row.Banks() == 2; }
  [[nodiscard]] int Bits() const { return row.Banks() * 8; }
  [[nodiscard]] std::span<const std::uint8_t> BurnBanks() const { return {burn.data(), banks}; }

  const FamilyRow& row;
  ChipDriver& driver;
  const std::size_t banks;
  const std::string selection;             // the selection's fuse bits
  const std::array<std::uint8_t, 6> burn;  // the same as bytes, byte 0 holding bits 0-7
  const std::string intended;              // the bits of the banks that are burned
  std::string existingBits;                // what the chip carried before the burn
  std::array<std::uint8_t, 6> read{};      // the last read-back
  std::array<std::uint8_t, 6> verify{};    // the last verify read
  std::string readBits;                    // the last read-back's bits
  bool verified = false;                   // the verify read repeated the read-back
  bool allCorrect = true;                  // every burned option is the intended one
};

Outcome ChipOperations::ProgramButtonClick() {
  if (clickGuard.IsSet()) return Busy();
  if (Ending ending = StartProgramming()) return *ending;
  if (Ending ending = ConnectToTheSelectedChip()) return *ending;
  ProgramRun run(*selection_.Row(), Component(selection_.Drivers().component),
                 editor.Model().ComposeFuseBits());
  if (Ending ending = ReadFusesBeforeBurning(run)) return *ending;
  NoteBitsUnderGreyedOutItems(run);
  if (Ending ending = ConfirmConflictingBits(run)) return *ending;
  if (Ending ending = ConfirmResetIndicationNote(run)) return *ending;
  if (Ending ending = BurnUntilVerified(run)) return *ending;
  return ShowProgrammedChip(run);
}

// Click guard, wait window and the light off; the run needs a tool to burn through.
ChipOperations::Ending ChipOperations::StartProgramming() {
  FIsProgramming = true;
  lastProgramming_ = {};
  clickGuard.Set();
  ctx_.ui.ShowWaitWindow();
  static_cast<void>(ctx_.tool.SetLED(toollink::TLedColor::lcOff));  // the light is a hint only
  ctx_.ui.ProcessPendingEvents();
  if (ctx_.tool.HasConnectedTool()) return std::nullopt;
  ReportFailure(kNoHardware, true);
  EndWorkflow();
  return Outcome::Failed(kNoHardware);
}

ChipOperations::Ending ChipOperations::ReadFusesBeforeBurning(ProgramRun& run) {
  std::array<std::uint8_t, 6> existing{};
  const std::span<std::uint8_t> existingBanks(existing.data(), run.banks);
  toollink::ToolResult result;
  if (run.TwoBanks()) {
    // The KVR412 core reads normally and by margin first; only the margin read's fault counts.
    static_cast<void>(run.driver.ReadFuses(existingBanks));
    result = run.driver.VerifyFuses(existingBanks);
  }
  if (result.Ok()) result = run.driver.ReadFuses(existingBanks);
  if (!result.Ok()) return Abort(ErrorText(result));
  run.existingBits = BanksToBits(existingBanks, run.Bits());
  lastProgramming_.before = ConfigurationCode(run.existingBits);
  return std::nullopt;
}

void ChipOperations::NoteBitsUnderGreyedOutItems(const ProgramRun& run) {
  for (const devicedata::TItem& item : definition.List) {
    if (const auto line = BurnedUnderGreyedOutItem(item, run.existingBits)) Info(*line);
  }
}

// An option whose burned bits the selection can only add to asks once whether to go on.
ChipOperations::Ending ChipOperations::ConfirmConflictingBits(const ProgramRun& run) {
  for (const devicedata::TItem& item : definition.List) {
    if (!Conflicts(ItemBits(run.existingBits, item), ItemBits(run.selection, item))) continue;
    if (Ask(editor::QuestionKind::Conflict, kConflictQuestion)) return std::nullopt;
    return AbortProgramming(true);
  }
  return std::nullopt;
}

ChipOperations::Ending ChipOperations::ConfirmResetIndicationNote(const ProgramRun& run) {
  const std::uint8_t outputs = run.burn[2];
  if (run.row.warnsI2cResetIndication && (outputs & 6) == 6 && (outputs & 0xF9) != 0 &&
      !Ask(editor::QuestionKind::Note, kKsc510Note)) {
    return AbortProgramming(false);
  }
  return std::nullopt;
}

Outcome ChipOperations::AbortProgramming(bool redLed) {
  ReportFailure(kProgrammingAborted, redLed);
  SwitchChipOff();
  EndWorkflow();
  return Outcome::Aborted(kProgrammingAborted);
}

// Up to three burns, until a verify read repeats the read-back of one.
ChipOperations::Ending ChipOperations::BurnUntilVerified(ProgramRun& run) {
  if (run.TwoBanks()) Wait(100);
  for (int attempt = 0; attempt < 3 && !run.verified; ++attempt) {
    if (Ending ending = BurnAndReconnect(run)) return ending;
    if (Ending ending = ReadBackAndCompare(run)) return ending;
  }
  SwitchChipOff();
  if (run.verified) return std::nullopt;
  ReportFailure(kOtpDeviceError, true);
  EndWorkflow();
  return Outcome::Failed(kOtpDeviceError);
}

// The burn leaves the chip to be switched off and brought into test mode again; a chip that
// does not enter gets a second try after another pause.
ChipOperations::Ending ChipOperations::BurnAndReconnect(const ProgramRun& run) {
  toollink::ToolResult result =
      run.driver.WriteFuses(run.BurnBanks(), selection_.Drivers().burn, run.row.readBeforeBurn);
  if (!result.Ok()) return Abort(ErrorText(result));
  SwitchChipOff();
  Wait(1000);
  if (result = ConnectToChip(); !result.Ok()) {
    SwitchChipOff();
    Wait(1000);
    if (result = ConnectToChip(); !result.Ok()) return Abort(ErrorText(result));
  }
  return std::nullopt;
}

// The burned options are read back and compared with the intended ones, then read once more by
// verify.
ChipOperations::Ending ChipOperations::ReadBackAndCompare(ProgramRun& run) {
  Wait(200);
  const std::span<std::uint8_t> read(run.read.data(), run.banks);
  if (const toollink::ToolResult result = run.driver.ReadFuses(read); !result.Ok()) {
    return Abort(ErrorText(result));
  }
  run.readBits = BanksToBits(read, run.Bits());
  lastProgramming_.after = ConfigurationCode(run.readBits);
  run.allCorrect = true;
  if (!CompareOptions(run.intended, run.readBits, run.allCorrect)) {
    Wait(200);
    SwitchChipOffAndSettle();
    ReportFailure(kException, false);
    EndWorkflow();
    return Outcome::Failed(kException);
  }
  Wait(300);
  const std::span<std::uint8_t> verify(run.verify.data(), run.banks);
  if (const toollink::ToolResult result = run.driver.VerifyFuses(verify); !result.Ok()) {
    return Abort(ErrorText(result));
  }
  run.verified = std::ranges::equal(read, verify);
  return std::nullopt;
}

// The read workflow shows the chip as read back; the light and the last lines tell the outcome.
Outcome ChipOperations::ShowProgrammedChip(const ProgramRun& run) {
  if (!run.allCorrect) {
    for (const std::string_view line : {std::string_view(), {}, kProgrammingFailed, {}, {}}) {
      Error(line);
    }
  }
  FPartRead = true;
  FTelRead = true;
  readout_.fuseBits = run.readBits;
  // The burn's result stands whatever the read-back shows; the read reports its own failure.
  static_cast<void>(ReadButtonClick());
  FIsProgramming = false;
  if (tool_.Flags().IsUT530Family()) {
    static_cast<void>(ctx_.tool.SetLED(run.allCorrect ? toollink::TLedColor::lc530Green
                                                      : toollink::TLedColor::lc530Red));  // a hint
  }
  FPartRead = false;
  if (run.allCorrect) {
    for (const std::string_view line : {std::string_view(), {}, kProgrammingSuccessful, {}, {}}) {
      Info(line);
    }
  }
  EndWorkflow();
  return run.allCorrect ? Outcome::Done(kProgrammingSuccessful)
                        : Outcome::Failed(kProgrammingFailed);
}

}  // namespace otpix::workflows
