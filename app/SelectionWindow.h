#pragma once

#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "families/ChipButtons.h"
#include "workflows/SelectionWindowState.h"
#include "workflows/WorkflowUi.h"

class QAction;
class QLabel;
class QPushButton;

namespace otpix::app {

class ChipButtonView;
class PanelSlide;
class SearchBoxCombo;
class WrappingButton;

// What the selection window hands to the main window.
struct SelectionWindowActions {
  std::function<void(const std::string& device)> choose;  // the device name of a chosen chip
  std::function<void()> firmwareUpdate;                   // "Configuration Tool Firmware Update"
  std::function<void()> about;                            // the banner picture
  std::function<void()> exit;                             // "&Exit" and File > Exit
  std::function<bool()> chipShown;  // the main window shows a chip to go back to
};

// "  Select Device": the window in which the user picks the chip to work with. A chip button per
// chip, grouped by channel count in four panels behind an exclusive group of toggle buttons, the
// "All Devices:" search box, the tool firmware update, Exit and the status line the main window
// writes. It keeps its group, search text and last choice in the toolkit-free window state and
// shows that state; a choice hides the window and goes to the main window. Created once, shown
// without blocking whenever a new choice is needed.
class SelectionWindow final : public QMainWindow {
 public:
  SelectionWindow(QWidget* parent, SelectionWindowActions actions);
  ~SelectionWindow() override;

  // The tool state: every chip button and the search box together; the group buttons, Exit and
  // the menu stay usable.
  void SetChoiceEnabled(bool enabled);
  void SetUpdateButtonEnabled(bool enabled);
  void SetStatusLine(const QString& text, workflows::StatusColour colour);
  // "Updates Available" in the menu; the main window shows and connects it.
  [[nodiscard]] QAction* UpdatesAvailableItem() const { return updatesAvailable_; }
  [[nodiscard]] const workflows::SelectionWindowState& State() const { return state_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildMenus();
  void BuildBanner(QWidget* client);
  void BuildMainPanel(QWidget* client);
  void BuildGroups(QWidget* mainPanel);
  void BuildBottomRow(QWidget* mainPanel);
  // A chip button clicked or reached through the search box: the choice hides the window.
  void Choose(const families::ChipButton* button);
  void ClickGroup(families::ChipGroup group);
  void PreviewGroup(families::ChipGroup group, bool entered);
  // Shows whether chips can be chosen, and the search box.
  void MirrorChoice();

  SelectionWindowActions actions_;
  workflows::SelectionWindowState state_;
  std::array<WrappingButton*, 4> groupButtons_{};
  std::array<QWidget*, 4> panels_{};
  std::array<std::unique_ptr<PanelSlide>, 4> slides_;
  std::vector<ChipButtonView*> chipButtons_;
  SearchBoxCombo* searchBox_ = nullptr;
  WrappingButton* updateButton_ = nullptr;
  QLabel* status_ = nullptr;
  QAction* updatesAvailable_ = nullptr;
  bool shownBefore_ = false;
};

}  // namespace otpix::app
