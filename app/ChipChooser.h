#pragma once

#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "app/WindowServices.h"
#include "workflows/WorkflowUi.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace otpix::app {

// A plain way to choose a chip: the chip names in a list, "Select" and the status line that the
// arrival check writes. It stands in until the device selection window with its chip buttons is
// built; like that window it is shown without blocking and disables all choices together.
class ChipChooser final : public QDialog {
  Q_OBJECT
 public:
  ChipChooser(QWidget* parent, std::vector<ChipEntry> chips,
              std::function<void(const std::string& device)> onChoice);

  void SetChoiceEnabled(bool enabled);
  void SetStatusLine(const QString& text, workflows::StatusColour colour);
  // Chooses the chip with this name as the user would (nothing when it is not offered or the
  // choice is disabled).
  void Choose(const QString& name);

  [[nodiscard]] QListWidget& List() { return *list_; }
  [[nodiscard]] QLabel& StatusLine() { return *status_; }

 private:
  void ChooseCurrent();

  std::vector<ChipEntry> chips_;
  std::function<void(const std::string&)> onChoice_;
  QListWidget* list_ = nullptr;
  QPushButton* select_ = nullptr;
  QLabel* status_ = nullptr;
};

}  // namespace otpix::app
