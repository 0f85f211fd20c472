/*
 * Qt implementation of the main window's modal dialogs: message boxes built from the editor's icon
 * and button kinds, and open and save file dialogs. Each runs modally with exec and turns Qt's
 * result back into the editor's answer or an optional path.
 */
#include "app/WindowDialogs.h"

#include <QFileDialog>
#include <QMessageBox>

#include "app/QtText.h"

namespace otpix::app {
namespace {

using editor::BoxAnswer;
using editor::BoxButtons;
using editor::BoxIcon;

struct BoxLook {
  QMessageBox::Icon icon;
  const char* title;
};

// Information, and any value the switch does not name, falls through to the information look.
BoxLook LookOf(BoxIcon icon) {
  switch (icon) {
    case BoxIcon::Error:
      return {QMessageBox::Critical, "Error"};
    case BoxIcon::Warning:
      return {QMessageBox::Warning, "Warning"};
    case BoxIcon::Information:
      break;
  }
  return {QMessageBox::Information, "Information"};
}

std::optional<std::string> RunFileDialog(QWidget* parent, const FileRequest& request,
                                         QFileDialog::AcceptMode mode) {
  QFileDialog dialog(parent, mode == QFileDialog::AcceptSave ? "Save As" : "Open");
  dialog.setAcceptMode(mode);
  // Saving accepts any name; opening requires a file that exists.
  dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile
                                                     : QFileDialog::ExistingFile);
  dialog.setNameFilter(ToQt(request.filter));
  if (!request.defaultSuffix.empty()) dialog.setDefaultSuffix(ToQt(request.defaultSuffix));
  if (!request.suggestedName.empty()) dialog.selectFile(ToQt(request.suggestedName));
  // A rejected dialog or an empty selection gives no path.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().front().toStdString();
}

}  // namespace

BoxAnswer QtDialogs::MessageBox(QWidget* parent, BoxIcon icon, std::string_view text,
                                BoxButtons buttons, DefaultButton defaultButton) {
  const BoxLook look = LookOf(icon);
  // Created without buttons; the switch below sets them by kind.
  QMessageBox box(look.icon, look.title, ToQt(text), QMessageBox::NoButton, parent);
  box.setTextFormat(Qt::PlainText);  // texts from files and tools are never markup
  switch (buttons) {
    case BoxButtons::Ok:
      box.setStandardButtons(QMessageBox::Ok);
      break;
    case BoxButtons::OkCancel:
      box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
      break;
    case BoxButtons::YesNo:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      // Only Yes/No boxes can make No the default; other boxes keep Qt's default.
      if (defaultButton == DefaultButton::No) box.setDefaultButton(QMessageBox::No);
      break;
  }
  // exec returns the standard button clicked, which maps straight to the answer for Cancel, Yes
  // and No.
  switch (box.exec()) {
    case QMessageBox::Cancel:
      return BoxAnswer::Cancel;
    case QMessageBox::Yes:
      return BoxAnswer::Yes;
    case QMessageBox::No:
      return BoxAnswer::No;
    default:
      break;
  }
  // A box closed with Escape or its close box: the safe answer of its buttons.
  if (buttons == BoxButtons::YesNo && box.clickedButton() == nullptr) return BoxAnswer::No;
  if (buttons == BoxButtons::OkCancel && box.clickedButton() == nullptr) return BoxAnswer::Cancel;
  // Ok answers an Ok click and any way of closing an Ok-only box.
  return BoxAnswer::Ok;
}

std::optional<std::string> QtDialogs::SaveFile(QWidget* parent, const FileRequest& request) {
  return RunFileDialog(parent, request, QFileDialog::AcceptSave);
}

std::optional<std::string> QtDialogs::OpenFile(QWidget* parent, const FileRequest& request) {
  return RunFileDialog(parent, request, QFileDialog::AcceptOpen);
}

}  // namespace otpix::app
