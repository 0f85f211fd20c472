/*
 * Implements the shared workflow steps: the busy refusal, result-code text, switching the chip's
 * supply off, and opening and closing a workflow with the wait window and click guard.
 */
#include "workflows/WorkflowPart.h"

#include "families/ToolModel.h"
#include "toollink/ToolErrorText.h"
#include "workflows/WorkflowCodes.h"

namespace otpix::workflows {

Outcome WorkflowPart::Busy() {
  return Outcome::Refused("a workflow runs or has just ended");
}

std::string WorkflowPart::ErrorText(toollink::ToolResult result) {
  if (const auto own = WorkflowCodeText(result)) return std::string(*own);
  return toollink::GetToolErrorText(result.Code());
}

void WorkflowPart::SwitchChipOff() {
  static_cast<void>(ctx_.tool.PowerOffDUT());  // nothing follows that could use the result
}

void WorkflowPart::SwitchChipOffAndSettle() {
  SwitchChipOff();
  // A product ID with no model row skips the settle pause.
  if (const families::ToolModelRow* tool = families::FindToolModel(ctx_.tool.ProductID())) {
    if (tool->chipOffSettleMs > 0) Wait(tool->chipOffSettleMs);
  }
}

void WorkflowPart::BeginWorkflow() {
  ctx_.ui.ShowWaitWindow();
  // Set before pending events run, so a click queued among them meets the guard.
  clickGuard.Set();
  ctx_.ui.ProcessPendingEvents();
}

void WorkflowPart::EndWorkflow() {
  ctx_.ui.CloseWaitWindow();
  clickGuard.Rearm();
}

}  // namespace otpix::workflows
