#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace otpix::workflows {

enum class MessageKind { Info, Error };

enum class BoxIcon { Error, Warning, Information };
enum class BoxButtons { Ok, OkCancel, YesNo };
enum class BoxAnswer { Ok, Cancel, Yes, No };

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

// One read-only value box beside an option row after a read.
struct ReadValueBox {
  std::string text;
  bool differs = false;  // the chip's value is not what the option box shows
};

// What the workflows need of a window: the message list, message boxes, the wait window, the
// selection window and the read values. The Qt main window, the command line and the tests each
// implement it.
class WorkflowUi {
 public:
  virtual ~WorkflowUi() = default;

  virtual void AddMessage(std::string_view text, MessageKind kind) = 0;
  // Removes the newest line of the message list; nothing when it is empty.
  virtual void DeleteLastMessage() = 0;

  [[nodiscard]] virtual BoxAnswer ShowMessageBox(BoxIcon icon, std::string_view text,
                                                 BoxButtons buttons) = 0;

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
  // The "IC Data:" header text, e.g. "(0000)", and the value boxes beside the option rows; an
  // empty list removes the boxes.
  virtual void SetIcDataCode(std::string_view code) = 0;
  virtual void ShowReadValues(const std::vector<ReadValueBox>& boxes) = 0;
};

}  // namespace otpix::workflows
