#pragma once

#include <QMainWindow>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/WindowServices.h"
#include "workflows/MainWindowModel.h"
#include "workflows/WorkflowUi.h"

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace otpix::session {
class ToolSession;
}

namespace otpix::app {

class FrameView;
class FuseStringEdit;
class MessageListView;
class OptionPanelView;
class SelectionWindow;
class WaitWindow;
class AboutBox;
class UpdatesController;

// The main window `otpix` opens: the option panel, the fuse string box, ordering, the message
// list and the buttons and menus that start the workflows. It drives the main-window model,
// shows the model's state (it decides nothing itself) and is the model's window port.
class MainWindow final : public QMainWindow, public workflows::WorkflowUi {
  Q_OBJECT
 public:
  MainWindow(session::ToolSession& session, WindowServices services);
  ~MainWindow() override;

  // The one close path of the program (window close box, Exit, signals, the end of the desktop
  // session): the settings are written, the tool's light and the chip's supply switched off.
  // Runs once; a workflow in progress ends first.
  void ShutDown();

  [[nodiscard]] workflows::MainWindowModel& Model() { return *model_; }
  [[nodiscard]] MessageListView& Messages() { return *messages_; }
  [[nodiscard]] OptionPanelView& Panel() { return *panel_; }
  [[nodiscard]] SelectionWindow& Selection() { return *selection_; }
  [[nodiscard]] FuseStringEdit& FuseBox() { return *fuseEdit_; }
  [[nodiscard]] FrameView* Frame() { return frameView_.get(); }
  [[nodiscard]] QWidget& WaitWindowWidget();
  [[nodiscard]] bool ShutDownDone() const { return shutDown_; }

  // editor::EditorUi
  [[nodiscard]] editor::BoxAnswer ShowMessageBox(editor::BoxIcon icon, std::string_view text,
                                                 editor::BoxButtons buttons) override;
  // Enter answers No to a question whose Yes would burn or switch the chip.
  [[nodiscard]] editor::BoxAnswer AskQuestion(editor::QuestionKind kind, editor::BoxIcon icon,
                                              std::string_view text,
                                              editor::BoxButtons buttons) override;
  // workflows::WorkflowUi
  void AddMessage(std::string_view text, workflows::MessageKind kind) override;
  void DeleteLastMessage() override;
  void ShowWaitWindow() override;
  void CloseWaitWindow() override;
  void ProcessPendingEvents() override;
  void SetActionEnabled(workflows::UiAction action, bool enabled) override;
  void ShowSelectionWindow() override;
  [[nodiscard]] bool SelectionWindowShowing() const override;
  void SetStatusLine(std::string_view text, workflows::StatusColour colour) override;
  void SetDeviceCaption(std::string_view caption) override;
  void SetFuseStringBoxLength(int length) override;
  void SetupPanel(workflows::PanelLayout layout) override;
  void SetIcDataCode(std::string_view code) override;
  void ShowReadValues(const std::vector<workflows::ReadValueBox>& boxes) override;
  // editor::EditorEvents
  void PanelRebuilt() override;
  void ModeSwitched(bool simple) override;
  void SpecialFrameChanged() override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  // A click or double click on the part number selects all of it, ready to copy.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildMenus();
  void BuildPanel(QWidget* central);
  void BuildLowerControls(QWidget* central);
  void ConnectActions();
  // Web updates: the "Updates Available" item, the automatic check of the first activation, the
  // start-up options kept in the settings and the close question while downloading.
  void ConnectUpdates();
  void StartUpdateCheckOfTheStart();
  // False when the user keeps the program open for a download that runs.
  bool MayCloseWhileDownloading();
  // The updates window's options go into the settings that closing writes.
  void KeepUpdateOptions();

  // Shows the model's state: panel rows, fuse string box, ordering, mode, read values.
  void Mirror();
  // Tab goes from the fuse string box to the frame and the option rows, then to the controls
  // below them.
  void OrderTabStops();
  void Activate();
  // Tools came or went: the tools another program holds are named, then the arrival check
  // runs (after a workflow in progress).
  void ToolsChanged(std::function<void()> notice);
  // A user's action on the model; dropped while a workflow runs.
  void Offer(const std::function<void()>& action) { services_.gate.Offer(action); }

  void LoadClick();
  void SaveClick();
  void ExportClick();
  void ChooseChip(const std::string& device);
  void BuildSelectionWindow();

  session::ToolSession& session_;
  WindowServices services_;
  std::unique_ptr<workflows::MainWindowModel> model_;

  QFrame* mainPanel_ = nullptr;
  QLabel* guide_ = nullptr;  // in the main panel's place until the first chip is shown
  OptionPanelView* panel_ = nullptr;
  FuseStringEdit* fuseEdit_ = nullptr;
  MessageListView* messages_ = nullptr;
  QPushButton* programButton_ = nullptr;
  QPushButton* readButton_ = nullptr;
  QPushButton* clearButton_ = nullptr;
  QPushButton* closeButton_ = nullptr;
  QPushButton* resetButton_ = nullptr;
  QPushButton* optionsButton_ = nullptr;
  QPushButton* modeButton_ = nullptr;
  QPushButton* setSelectionButton_ = nullptr;
  QPushButton* exportButton_ = nullptr;
  QPushButton* orderInfoButton_ = nullptr;
  QComboBox* packageCombo_ = nullptr;
  QComboBox* bulkCombo_ = nullptr;
  QLineEdit* orderEdit_ = nullptr;
  QMenu* moreOptionsMenu_ = nullptr;
  QAction* load_ = nullptr;
  QAction* save_ = nullptr;
  QAction* exit_ = nullptr;
  QAction* selectDevice_ = nullptr;
  QAction* simple_ = nullptr;
  QAction* advanced_ = nullptr;
  QAction* about_ = nullptr;
  QAction* updatesAvailable_ = nullptr;
  QAction* match_ = nullptr;
  QAction* showDeviceId_ = nullptr;
  std::unique_ptr<SelectionWindow> selection_;
  std::unique_ptr<WaitWindow> wait_;
  std::unique_ptr<AboutBox> about_box_;
  std::unique_ptr<UpdatesController> updates_;
  // The KSC520/KSC540 frame over the first option rows; none for other chips.
  std::unique_ptr<FrameView> frameView_;

  std::string deviceCaption_;
  workflows::PanelLayout layout_ = workflows::PanelLayout::Normal;
  std::vector<workflows::ReadValueBox> readValues_;
  // The tool notices that came before the first activation; they run right after it.
  std::vector<std::function<void()>> noticesBeforeShow_;
  bool rebuildRows_ = false;
  bool activatedOnce_ = false;
  bool closeRequested_ = false;
  bool shutDown_ = false;
};

}  // namespace otpix::app
