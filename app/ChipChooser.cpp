/*
 * A modeless dialog for choosing a chip by name. Each ChipEntry becomes an icon item in the same
 * order, so a list row indexes chips_ directly. The Select button and item activation both reach
 * ChooseCurrent, which hides the dialog and hands the entry's device to onChoice. Choose does the
 * same for a name given in code. SetChoiceEnabled disables both paths, since each one checks that
 * the list is enabled.
 */
#include "app/ChipChooser.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/Fonts.h"
#include "app/Pictures.h"
#include "app/QtText.h"

namespace otpix::app {

ChipChooser::ChipChooser(QWidget* parent, std::vector<ChipEntry> chips,
                         std::function<void(const std::string&)> onChoice)
    : QDialog(parent), chips_(std::move(chips)), onChoice_(std::move(onChoice)) {
  setObjectName("DeviceSelection");
  setWindowTitle("Select Device");
  setModal(false);
  auto* layout = new QVBoxLayout(this);
  auto* prompt = new QLabel("Select the device you want to configure:", this);
  prompt->setTextFormat(Qt::PlainText);
  prompt->setFont(PixelFont(kWindowFont, 13, true));
  layout->addWidget(prompt);

  list_ = new QListWidget(this);
  list_->setViewMode(QListView::IconMode);
  list_->setFlow(QListView::LeftToRight);
  list_->setWrapping(true);
  list_->setResizeMode(QListView::Adjust);
  list_->setMovement(QListView::Static);
  list_->setIconSize(QSize(48, 48));
  list_->setGridSize(QSize(92, 76));
  // Room for four columns and four rows of 92 by 76 cells plus margins: 392 by 312 pixels.
  list_->setMinimumSize(QSize(4 * 92 + 24, 4 * 76 + 8));
  for (const ChipEntry& chip : chips_) {
    // Items are added in chips_ order into a static, unsorted list, which keeps row i tied to
    // chips_[i].
    auto* item = new QListWidgetItem(PictureIcon(chip.picture), ToQt(chip.name), list_);
    item->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
  }
  layout->addWidget(list_);

  auto* buttons = new QDialogButtonBox(this);
  select_ = buttons->addButton("Select", QDialogButtonBox::AcceptRole);
  select_->setDefault(true);
  layout->addWidget(buttons);

  status_ = new QLabel(this);
  status_->setObjectName("StatusPanel");
  status_->setTextFormat(Qt::PlainText);
  status_->setFrameShape(QFrame::StyledPanel);
  status_->setFont(PixelFont(kWindowFont, 11, true));
  layout->addWidget(status_);

  connect(select_, &QPushButton::clicked, this, &ChipChooser::ChooseCurrent);
  connect(list_, &QListWidget::itemActivated, this, &ChipChooser::ChooseCurrent);
}

void ChipChooser::SetChoiceEnabled(bool enabled) {
  list_->setEnabled(enabled);
  select_->setEnabled(enabled);
}

void ChipChooser::SetStatusLine(const QString& text, workflows::StatusColour colour) {
  status_->setText(text);
  // Any colour other than Red shows green.
  status_->setStyleSheet(colour == workflows::StatusColour::Red ? "color: #FF0000;"
                                                                : "color: #008000;");
}

void ChipChooser::Choose(const QString& name) {
  // MatchFixedString compares the whole text without regard to case; with duplicate names the
  // first match is chosen.
  const auto found = list_->findItems(name, Qt::MatchFixedString);
  if (found.isEmpty() || !list_->isEnabled()) return;
  list_->setCurrentItem(found.front());
  ChooseCurrent();
}

void ChipChooser::ChooseCurrent() {
  const int row = list_->currentRow();
  // currentRow is -1 when no item is current; that case and a disabled list both make no choice.
  if (row < 0 || !list_->isEnabled()) return;
  const std::string device = chips_[static_cast<std::size_t>(row)].device;
  hide();  // the selection works with the window closed, as when a chip button is pressed
  // The callback runs after the dialog is hidden, so the choice is handled with the window closed.
  onChoice_(device);
}

}  // namespace otpix::app
