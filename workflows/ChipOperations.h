#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "devicedata/DeviceDefinition.h"
#include "editor/ConfigurationEditor.h"
#include "workflows/ChipConnection.h"
#include "workflows/ChipReadout.h"
#include "workflows/ChipSelection.h"
#include "workflows/ToolState.h"
#include "workflows/WorkflowPart.h"

namespace otpix::workflows {

// The configuration codes the last Program Chip read from the chip: before it burned and
// after (its last read-back); each empty when the workflow did not get that far.
struct ProgrammingCodes {
  std::string before;
  std::string after;
};

// The workflows on the selected chip: Program, Read, the match of the selection to the chip
// and the device ID. Each is refused while the click guard is set.
class ChipOperations : private WorkflowPart {
 public:
  // programming: a model starts inside a Program Chip run (never for a program that has just
  // started).
  // The other parts are the model's, as is the editor whose definition the workflows use.
  ChipOperations(const WorkflowContext& context, ClickGuard& guard, const ToolState& tool,
                 ChipConnection& connection, ChipSelection& selection, ChipReadout& readout,
                 editor::ConfigurationEditor& optionEditor, bool programming);

  Outcome ProgramButtonClick();
  Outcome ReadButtonClick();
  Outcome DuplicateChipConfiguration1Click();
  Outcome ShowDevIDClick();
  // Adds the failure to the message list and, during a Program run with a UT530/UT530A,
  // lights the tool red when asked to.
  void ReportFailure(std::string_view text, bool redLed);
  // The value boxes of the last read follow the new mode's selection; the chip is not touched.
  void ModeSwitched(bool simple);
  // The next read reads the chip rather than showing the bits a Program run has just read.
  void ReadChipNextTime() { FPartRead = false; }

  [[nodiscard]] const ProgrammingCodes& LastProgramming() const { return lastProgramming_; }
  [[nodiscard]] bool Programming() const { return FIsProgramming; }
  [[nodiscard]] bool WorkflowReadPending() const { return FTelRead; }

 private:
  // What one Program Chip run carries from step to step; ProgramChip.cpp has its steps.
  struct ProgramRun;

  // Test mode and the device ID of the selected family's chip.
  toollink::ToolResult ConnectToChip() {
    return connection_.ConnectToChip(selection_.FamilyInForce());
  }
  toollink::ToolResult ReadDeviceID(std::string& chipId) {
    return connection_.ReadDeviceID(selection_.FamilyInForce(), chipId);
  }
  // Test mode, device ID and the same-chip check of Program and Read.
  Ending ConnectToTheSelectedChip();
  // Error line and warning with the code's text, chip off, end of the run.
  Outcome ReportToolError(toollink::ToolResult code);
  // Shows the chip's bits as the selection; the error that no selection shows them exactly, empty
  // when one does.
  std::string ShowChipBits(const std::string& chipBits);
  std::string DifferingBits(const std::string& chip, const std::string& shown) const;
  // Failure report with the red light, chip off, end of the run.
  Outcome Abort(std::string_view text);
  // Binary digits of the chip's fuses as the workflows show them: 48, 32 or 16.
  int FuseDigits() const;
  // The first (normal) or second (verify) read of the read workflow.
  toollink::ToolResult ReadChipBanks(std::span<std::uint8_t> banks, bool second);
  // Connects, reads the fuse banks twice (normal, then verify) and checks both reads agree.
  Ending ReadChipTwice();
  // The family's fuse string of the bits that option items cover.
  std::string ConfigurationCode(std::string_view bits) const;
  // One value box per option: the chip's choice, marked where the panel shows another; empty
  // when a read value matches no choice of its item.
  std::optional<std::vector<ReadValueBox>> ReadValuesOf(std::string_view bits) const;
  // The value boxes and the frame's read marks of the readout's bits.
  void ShowReadValues(std::vector<ReadValueBox> values);
  // The burned options against the intended ones, item by item: allCorrect turns false where
  // they differ; false with allCorrect untouched when a pattern has no title.
  bool CompareOptions(std::string_view selected, std::string_view read, bool& allCorrect);

  // The steps of Program Chip, in their order.
  Ending StartProgramming();
  Ending ReadFusesBeforeBurning(ProgramRun& run);
  void NoteBitsUnderGreyedOutItems(const ProgramRun& run);
  Ending ConfirmConflictingBits(const ProgramRun& run);
  Ending ConfirmResetIndicationNote(const ProgramRun& run);
  Ending BurnUntilVerified(ProgramRun& run);
  Ending BurnAndReconnect(const ProgramRun& run);
  Ending ReadBackAndCompare(ProgramRun& run);
  Outcome ShowProgrammedChip(const ProgramRun& run);
  // The user declined a question: nothing is burned.
  Outcome AbortProgramming(bool redLed);

  const ToolState& tool_;
  ChipConnection& connection_;
  ChipSelection& selection_;
  ChipReadout& readout_;
  editor::ConfigurationEditor& editor;
  const devicedata::TDeviceDefinition& definition;

  bool FIsProgramming = false;
  bool FPartRead = false;  // the read shows the readout's bits without reading the chip
  bool FTelRead = false;   // another workflow has called the read workflow
  ProgrammingCodes lastProgramming_;
};

}  // namespace otpix::workflows
