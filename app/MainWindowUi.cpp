// The main window as the model's window port.
#include <QAction>
#include <QCoreApplication>
#include <QEventLoop>
#include <QPushButton>

#include "app/FuseStringEdit.h"
#include "app/MainWindow.h"
#include "app/MessageListView.h"
#include "app/OptionPanelView.h"
#include "app/QtText.h"
#include "app/SelectionWindow.h"
#include "app/WaitWindow.h"
#include "app/frames/FrameView.h"

namespace otpix::app {

using workflows::UiAction;

// Both boxes mirror the model first and then return the user's answer to the model as the call's
// result.
editor::BoxAnswer MainWindow::ShowMessageBox(editor::BoxIcon icon, std::string_view text,
                                             editor::BoxButtons buttons) {
  Mirror();  // the question is asked over what the model shows now
  return services_.dialogs.MessageBox(this, icon, text, buttons);
}

editor::BoxAnswer MainWindow::AskQuestion(editor::QuestionKind kind, editor::BoxIcon icon,
                                          std::string_view text, editor::BoxButtons buttons) {
  Mirror();
  // When a Yes could risk the chip, No becomes the default button, so a quick Enter does not
  // agree.
  return services_.dialogs.MessageBox(
      this, icon, text, buttons,
      editor::YesRisksTheChip(kind) ? DefaultButton::No : DefaultButton::First);
}

void MainWindow::AddMessage(std::string_view text, workflows::MessageKind kind) {
  messages_->Add(text, kind);
}

void MainWindow::DeleteLastMessage() {
  messages_->DeleteLast();
}

void MainWindow::ShowWaitWindow() {
  wait_->ShowCentred();
}

void MainWindow::CloseWaitWindow() {
  wait_->hide();
}

void MainWindow::ProcessPendingEvents() {
  Mirror();
  // Timers and paint events run while user input is held back. Clicks made during a workflow are
  // not handled inside it.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void MainWindow::SetActionEnabled(UiAction action, bool enabled) {
  // Each UiAction maps to one widget. The chip choice and the firmware update live on the
  // selection window.
  switch (action) {
    case UiAction::Program:
      programButton_->setEnabled(enabled);
      break;
    case UiAction::Read:
      readButton_->setEnabled(enabled);
      break;
    case UiAction::Match:
      match_->setEnabled(enabled);
      break;
    case UiAction::ShowDeviceId:
      showDeviceId_->setEnabled(enabled);
      break;
    case UiAction::SaveFile:
      save_->setEnabled(enabled);
      break;
    case UiAction::LoadFile:
      load_->setEnabled(enabled);
      break;
    case UiAction::ChipChoice:
      selection_->SetChoiceEnabled(enabled);
      break;
    case UiAction::FirmwareUpdate:
      selection_->SetUpdateButtonEnabled(enabled);
      break;
  }
}

void MainWindow::ShowSelectionWindow() {
  // Showing, raising and activating together bring the window to the front even when it is already
  // visible.
  selection_->show();
  selection_->raise();
  selection_->activateWindow();
}

bool MainWindow::SelectionWindowShowing() const {
  return selection_->isVisible();
}

void MainWindow::SetStatusLine(std::string_view text, workflows::StatusColour colour) {
  selection_->SetStatusLine(ToQt(text), colour);
}

void MainWindow::SetDeviceCaption(std::string_view caption) {
  // The caption is kept for the panel header and for the default file names used by Save and
  // Export.
  deviceCaption_ = caption;
}

void MainWindow::SetFuseStringBoxLength(int length) {
  fuseEdit_->setMaxLength(length);
}

void MainWindow::SetupPanel(workflows::PanelLayout layout) {
  layout_ = layout;
  // The editor gives the new chip its own frame (or none): the old view must not outlive it.
  panel_->SetFrame(nullptr, 0);
  frameView_.reset();
}

void MainWindow::SetIcDataCode(std::string_view code) {
  panel_->SetIcDataCode(ToQt(code));
}

void MainWindow::ShowReadValues(const std::vector<workflows::ReadValueBox>& boxes) {
  // The boxes are kept so that Mirror can show them again after a rebuild replaces the rows.
  readValues_ = boxes;
  panel_->ShowReadValues(readValues_, model_->Editor().Model().Panel().advancedMode);
}

void MainWindow::PanelRebuilt() {
  // Only a flag is set here. The rows themselves are rebuilt by the next Mirror. Showing
  // mainPanel_ makes the chip count as shown.
  rebuildRows_ = true;
  mainPanel_->show();
}

void MainWindow::ModeSwitched(bool) {
  Mirror();
}

void MainWindow::SpecialFrameChanged() {
  // Without a model or a frame, there is nothing to show.
  editor::SpecialFrame* frame = model_ ? model_->Editor().Frame() : nullptr;
  if (frame == nullptr) return;
  // The first change after SetupPanel builds the view. It hands the view to the panel over its
  // covered rows and links the tab chain again. Later changes only mirror the view.
  if (!frameView_) {
    frameView_ = std::make_unique<FrameView>(*frame);
    frameView_->onUserChange = [this] { Mirror(); };
    panel_->SetFrame(frameView_.get(), frame->Data().coveredRows);
    OrderTabStops();
  }
  frameView_->Mirror();
}

}  // namespace otpix::app
