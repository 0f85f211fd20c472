#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/Clock.h"
#include "base/Environment.h"
#include "editor/Timer.h"
#include "workflows/ChipDriver.h"
#include "workflows/ClickGuard.h"
#include "workflows/Outcome.h"
#include "workflows/ToolPort.h"
#include "workflows/WorkflowPorts.h"
#include "workflows/WorkflowUi.h"

namespace otpix::workflows {

// What the main window works with; all owned elsewhere and alive as long as the model.
struct WorkflowContext {
  WorkflowUi& ui;
  ToolPort& tool;
  DeviceComponents& components;
  base::Clock& clock;
  ProgramStarter& starter;
  editor::Timer& timer;                  // the fuse string entry's second run
  const base::Environment& environment;  // the settings folder and the machine INI file
};

// The base of the main-window model's parts: the window's messages, boxes and questions, the
// clock's waits, the chip's supply and the click guard that keeps a second workflow from starting
// while one runs. The parts of one model share the context and the guard.
class WorkflowPart {
 public:
  // What a click while the click guard is set gets.
  static Outcome Busy();

 protected:
  WorkflowPart(const WorkflowContext& context, ClickGuard& guard)
      : ctx_(context), clickGuard(guard) {}

  // A step of a workflow: none while the workflow goes on, else how it ended.
  using Ending = std::optional<Outcome>;

  ChipDriver& Component(DeviceInstance instance) { return ctx_.components.Component(instance); }
  void Wait(int milliseconds) { ctx_.clock.SleepFor(std::chrono::milliseconds(milliseconds)); }
  void Info(std::string_view text) { ctx_.ui.AddMessage(text, MessageKind::Info); }
  void Error(std::string_view text) { ctx_.ui.AddMessage(text, MessageKind::Error); }
  BoxAnswer Box(BoxIcon icon, std::string_view text, BoxButtons buttons) {
    return ctx_.ui.ShowMessageBox(icon, text, buttons);
  }
  // A Yes/No warning that asks about kind; true when it is answered Yes.
  bool Ask(editor::QuestionKind kind, std::string_view text) {
    return ctx_.ui.AskQuestion(kind, BoxIcon::Warning, text, BoxButtons::YesNo) == BoxAnswer::Yes;
  }
  void Warn(std::string_view text) {
    static_cast<void>(Box(BoxIcon::Warning, text, BoxButtons::Ok));
  }
  // The text of a result code: the workflows' own codes, then the tool's table.
  static std::string ErrorText(toollink::ToolResult result);
  // Switches the chip's supply off; the result does not change any ending.
  void SwitchChipOff();
  // The same, then a 30 ms pause on a UT540.
  void SwitchChipOffAndSettle();
  // A workflow starts: wait window, click guard, one pass over pending events.
  void BeginWorkflow();
  // Every ending: the wait window closes and the click guard is re-armed.
  void EndWorkflow();

  WorkflowContext ctx_;
  ClickGuard& clickGuard;
};

}  // namespace otpix::workflows
