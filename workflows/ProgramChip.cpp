#include <algorithm>

#include "devicedata/AnsiText.h"
#include "toollink/ToolIdentity.h"
#include "workflows/FuseBitText.h"
#include "workflows/MainWindowModel.h"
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

bool MainWindowModel::CompareOptions(std::string_view selected, std::string_view read,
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

Outcome MainWindowModel::ProgramButtonClick() {
  FIsProgramming = true;
  if (clickGuard.IsSet()) return Busy();
  lastProgramming_ = {};
  clickGuard.Set();
  ctx_.ui.ShowWaitWindow();
  static_cast<void>(ctx_.tool.SetLED(toollink::TLedColor::lcOff));  // the light is a hint only
  ctx_.ui.ProcessPendingEvents();
  if (!ctx_.tool.HasConnectedTool()) {
    ReportFailure(kNoHardware, true);
    EndWorkflow();
    return Outcome::Failed(kNoHardware);
  }
  if (Ending ending = ConnectToTheSelectedChip()) return *ending;

  const FamilyRow& row = *Row();
  ChipDriver& driver = Component(Drivers().component);
  const auto banks = static_cast<std::size_t>(row.Banks());
  const bool twoBanks = row.Banks() == 2;
  const std::string selection = editor.Model().ComposeFuseBits();

  std::array<std::uint8_t, 6> existing{};
  const std::span<std::uint8_t> existingBanks(existing.data(), banks);
  toollink::ToolResult result;
  if (twoBanks) {
    // The KVR412 core reads normally and by margin first; only the margin read's fault counts.
    static_cast<void>(driver.ReadFuses(existingBanks));
    result = driver.VerifyFuses(existingBanks);
  }
  if (result.Ok()) result = driver.ReadFuses(existingBanks);
  if (!result.Ok()) return Abort(ErrorText(result));
  const std::string existingBits = BanksToBits(existingBanks, row.Banks() * 8);
  lastProgramming_.before = ConfigurationCode(existingBits);
  for (const devicedata::TItem& item : definition.List) {
    if (const auto line = BurnedUnderGreyedOutItem(item, existingBits)) Info(*line);
  }
  for (const devicedata::TItem& item : definition.List) {
    if (!Conflicts(ItemBits(existingBits, item), ItemBits(selection, item))) continue;
    if (Ask(editor::QuestionKind::Conflict, kConflictQuestion)) break;
    ReportFailure(kProgrammingAborted, true);
    SwitchChipOff();
    EndWorkflow();
    return Outcome::Aborted(kProgrammingAborted);
  }

  const std::array<std::uint8_t, 6> burn = BitsToBytes(selection);
  if (row.warnsI2cResetIndication && (burn[2] & 6) == 6 && (burn[2] & 0xF9) != 0 &&
      !Ask(editor::QuestionKind::Note, kKsc510Note)) {
    ReportFailure(kProgrammingAborted, false);
    SwitchChipOff();
    EndWorkflow();
    return Outcome::Aborted(kProgrammingAborted);
  }
  if (twoBanks) Wait(100);

  const std::span<const std::uint8_t> burnBanks(burn.data(), banks);
  const std::string intended = BanksToBits(burnBanks, row.Banks() * 8);
  std::array<std::uint8_t, 6> read{};
  std::array<std::uint8_t, 6> verify{};
  std::string readBits;
  bool verified = false;
  bool allCorrect = true;
  for (int attempt = 0; attempt < 3 && !verified; ++attempt) {
    if (result = driver.WriteFuses(burnBanks, Drivers().burn, row.readBeforeBurn); !result.Ok()) {
      return Abort(ErrorText(result));
    }
    SwitchChipOff();
    Wait(1000);
    if (result = ConnectToChip(); !result.Ok()) {
      SwitchChipOff();
      Wait(1000);
      if (result = ConnectToChip(); !result.Ok()) return Abort(ErrorText(result));
    }
    Wait(200);
    if (result = driver.ReadFuses(std::span(read.data(), banks)); !result.Ok()) {
      return Abort(ErrorText(result));
    }
    readBits = BanksToBits(std::span(read.data(), banks), row.Banks() * 8);
    lastProgramming_.after = ConfigurationCode(readBits);
    allCorrect = true;
    if (!CompareOptions(intended, readBits, allCorrect)) {
      Wait(200);
      SwitchChipOffAndSettle();
      ReportFailure(kException, false);
      EndWorkflow();
      return Outcome::Failed(kException);
    }
    Wait(300);
    if (result = driver.VerifyFuses(std::span(verify.data(), banks)); !result.Ok()) {
      return Abort(ErrorText(result));
    }
    verified = std::equal(read.begin(), read.begin() + banks, verify.begin());
  }
  SwitchChipOff();
  if (!verified) {
    ReportFailure(kOtpDeviceError, true);
    EndWorkflow();
    return Outcome::Failed(kOtpDeviceError);
  }
  if (!allCorrect) {
    for (const std::string_view line : {std::string_view(), {}, kProgrammingFailed, {}, {}}) {
      Error(line);
    }
  }
  FPartRead = true;
  FTelRead = true;
  FReadFuseString = readBits;
  // The burn's result stands whatever the read-back shows; the read reports its own failure.
  static_cast<void>(ReadButtonClick());
  FIsProgramming = false;
  if (toolFlags.IsUT530Family()) {
    static_cast<void>(ctx_.tool.SetLED(allCorrect ? toollink::TLedColor::lc530Green
                                                  : toollink::TLedColor::lc530Red));  // a hint
  }
  FPartRead = false;
  if (allCorrect) {
    for (const std::string_view line : {std::string_view(), {}, kProgrammingSuccessful, {}, {}}) {
      Info(line);
    }
  }
  EndWorkflow();
  return allCorrect ? Outcome::Done(kProgrammingSuccessful) : Outcome::Failed(kProgrammingFailed);
}

}  // namespace otpix::workflows
