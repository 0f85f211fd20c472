/*
 * Builds the model's parts in the order each needs the others and routes the window's
 * tool-arrival, reset, file, activation and close events to them.
 */
#include "workflows/MainWindowModel.h"

#include "workflows/ConfigurationFiles.h"

namespace otpix::workflows {

// Members are built in their declaration order, and each later part takes references to earlier
// ones: connection_ takes tool_'s flags, and selection_ and chips_ take readout_, editor_ and the
// tool and connection parts. Reordering the member declarations would hand out references to parts
// that are not yet built.
MainWindowModel::MainWindowModel(WorkflowContext context, const ModelStart& start)
    : ctx_(context),
      clickGuard_(context.clock),
      editor_(definition_, context.ui, context.timer, *this),
      settings_(context, clickGuard_),
      tool_(context, clickGuard_, start.tool),
      connection_(context, clickGuard_, tool_.Flags(), start.chipAddress),
      selection_(context, clickGuard_, tool_, connection_, readout_, editor_, start.family,
                 start.kvr500),
      chips_(context, clickGuard_, tool_, connection_, selection_, readout_, editor_,
             start.programming) {}

void MainWindowModel::SelectionApplied() {
  // The read's outcome is kept by the selection so that FailedSelectionRead can report a selection
  // read that did not reach the chip.
  selection_.KeepFailedRead(chips_.ReadButtonClick());  // the read shows its own ending
}

// Nothing happens unless the arrival check returns a product ID. The large-tool requirement
// applies only to a 48-bit selection while the selection window is not showing, and the UT510
// refusal runs on every arrival.
void MainWindowModel::KelvraDevList1DeviceChange() {
  const std::optional<std::uint16_t> productId = tool_.CheckArrivedTool();
  if (!productId) return;
  if (selection_.InGroup48() && !ctx_.ui.SelectionWindowShowing()) {
    tool_.RequireLargeToolForKvr500();
  }
  tool_.RefuseUT510(*productId);
}

// The reset is refused while a workflow holds the click guard.
Outcome MainWindowModel::ResetButtonClick() {
  if (clickGuard_.IsSet()) return WorkflowPart::Busy();
  editor_.Model().Reset();
  return Outcome::Done();
}

Outcome MainWindowModel::SaveConfiguration(const std::string& path) {
  return workflows::SaveConfiguration(editor_, path, CatalogueDeviceId());
}

Outcome MainWindowModel::LoadConfiguration(const std::string& path) {
  return workflows::LoadConfiguration(editor_, path, CatalogueDeviceId());
}

Outcome MainWindowModel::ExportOrder(const std::string& path, const std::string& date,
                                     const std::string& time) {
  return workflows::ExportOrder(editor_, path, date, time, CatalogueDeviceId());
}

// The next read is set to read the chip before the settings are activated.
bool MainWindowModel::FormActivate(int windowWidth) {
  chips_.ReadChipNextTime();
  return settings_.Activate(windowWidth);
}

// The settings are saved before the tool is switched off.
void MainWindowModel::FormClose() {
  settings_.Save();
  tool_.SwitchToolOff();
}

}  // namespace otpix::workflows
