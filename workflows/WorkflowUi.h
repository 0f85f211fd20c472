#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "editor/EditorEvents.h"
#include "editor/EditorUi.h"
#include "families/FamilyRow.h"

namespace otpix::workflows {

enum class MessageKind { Info, Error };

using editor::BoxAnswer;
using editor::BoxButtons;
using editor::BoxIcon;

// The main window's actions that the workflows enable and disable.
enum class UiAction {
  Program,        // "&Program Chip"
  Read,           // "&Read Chip"
  Match,          // "Match Chip Configuration"
  ShowDeviceId,   // "Show Device ID"
  SaveFile,       // File > Save...
  LoadFile,       // File > Load...
  ChipChoice,     // the selection window's chip buttons and search box
  FirmwareUpdate  // the selection window's "Configuration Tool Firmware Update"
};

enum class StatusColour { Red, Green };

// The option area the device selection sets up for a chip.
using families::PanelLayout;

// One read-only value box beside an option row after a read.
struct ReadValueBox {
  std::string text;
  bool differs = false;  // the chip's value is not what the option box shows
};

// What the workflows need of a window beyond the editor's message boxes and notices: the message
// list, the wait window, the selection window, the panel set-up and the read values. The Qt main
// window, the command line and the tests each implement it. The editor's SelectionApplied notice
// is the model's own (it runs the read workflow) and does not reach the window.
class WorkflowUi : public editor::EditorUi, public editor::EditorEvents {
 public:
  virtual void AddMessage(std::string_view text, MessageKind kind) = 0;
  // Removes the newest line of the message list; nothing when it is empty.
  virtual void DeleteLastMessage() = 0;
  void AddInfoLine(std::string_view text) final { AddMessage(text, MessageKind::Info); }

  virtual void ShowWaitWindow() = 0;
  virtual void CloseWaitWindow() = 0;
  // Lets window messages that are waiting run once (so the wait window is drawn).
  virtual void ProcessPendingEvents() = 0;

  virtual void SetActionEnabled(UiAction action, bool enabled) = 0;

  // The device selection window: shown without blocking; the user's choice comes back through
  // MainWindowModel::ChooseDevice.
  virtual void ShowSelectionWindow() = 0;
  [[nodiscard]] virtual bool SelectionWindowShowing() const = 0;
  virtual void SetStatusLine(std::string_view text, StatusColour colour) = 0;

  // The chip name above the option list.
  virtual void SetDeviceCaption(std::string_view caption) = 0;
  // The most digits the fuse string box takes for the selected family.
  virtual void SetFuseStringBoxLength(int length) = 0;
  // Sets up the option area for a newly selected chip (before its definition is shown).
  virtual void SetupPanel(PanelLayout layout) = 0;
  // The "IC Data:" header text, e.g. "(0000)", and the value boxes beside the option rows; an
  // empty list removes the boxes.
  virtual void SetIcDataCode(std::string_view code) = 0;
  // The read marks of a special frame come with the editor's SpecialFrameChanged notice.
  virtual void ShowReadValues(const std::vector<ReadValueBox>& boxes) = 0;
};

}  // namespace otpix::workflows
