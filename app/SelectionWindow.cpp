/*
 * Builds the fixed-size device selection window from fixed 96-dpi rectangles, then keeps it in
 * step with SelectionWindowState. Chip buttons, group toggles and the search box pass user input
 * to the state, and MirrorChoice and the search box's Mirror show the result. The four group
 * panels share one rectangle: PanelSlide objects slide the chosen panel in and the previous one
 * up, and hovering a toggle previews another group. A successful choice hides the window and hands
 * the device name to the main window through SelectionWindowActions.
 */
#include "app/SelectionWindow.h"

#include <QAction>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <utility>

#include "app/ChipButtonView.h"
#include "app/Fonts.h"
#include "app/PanelSlide.h"
#include "app/Pictures.h"
#include "app/QtText.h"
#include "app/ScreenPlacement.h"
#include "app/SearchBoxCombo.h"
#include "app/WrappingButton.h"

namespace otpix::app {
namespace {

using families::ChipGroup;

// The client area at 96 dpi; Qt scales it for the screen.
constexpr int kClientWidth = 479;
constexpr int kClientHeight = 535;
constexpr int kStatusHeight = 24;
// Client coordinates: the main panel lies below the banner prompt at y 78 and ends at y 507 (104 +
// 403), above the status line, which starts at y 511 (535 - 24).
constexpr QRect kMainPanel(4, 104, 471, 403);
// The group panels inside the main panel, all in one place; the chip grid inside their box.
constexpr QRect kGroupPanel(4, 52, 463, 275);
constexpr int kGridLeft = 9;
constexpr int kGridTop = 16;
// Chip cells are 1-based, so column 3, row 2 sits at x 9 + 2 * 90 = 189 and y 16 + 85 = 101 inside
// the group box.
constexpr int kColumnStep = 90;
constexpr int kRowStep = 85;
constexpr QSize kGroupButtonSize(65, 39);
constexpr int kGroupButtonGap = 24;
// Slides: a group shows in 200 ms (the "4+" preview in 100 ms) and hides in 100 ms.
constexpr int kSlideIn = 200;
constexpr int kQuickSlide = 100;

// Group values index the four-element arrays directly, so they must lie in 0 to 3.
int IndexOf(ChipGroup group) {
  return static_cast<int>(group);
}

// Without autoFillBackground the palette's Window colour would not be painted, and the parent's
// background would show through.
void Fill(QWidget* widget, QColor colour) {
  widget->setAutoFillBackground(true);
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, colour);
  widget->setPalette(palette);
}

// The banner's picture: the program's name; a click opens the About box.
class BannerPicture final : public QWidget {
 public:
  BannerPicture(QWidget* parent, std::function<void()> onClick)
      : QWidget(parent), picture_("MainOtpix", QSize(400, 64)), onClick_(std::move(onClick)) {
    setObjectName("BannerPicture");
    setFixedSize(picture_.Size());
    setToolTip("About");
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter(this).drawPixmap(0, 0, picture_.At(devicePixelRatioF()));
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    // Only a left-button release still inside the picture counts, so dragging off the banner
    // cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
      onClick_();
    }
  }

 private:
  ScaledPicture picture_;
  std::function<void()> onClick_;
};

}  // namespace

SelectionWindow::SelectionWindow(QWidget* parent, SelectionWindowActions actions)
    : QMainWindow(parent), actions_(std::move(actions)) {
  setObjectName("SelectDeviceForm");
  setWindowTitle("  Select Device");
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  auto* client = new QWidget(this);
  client->setObjectName("SelectClient");
  client->setFixedSize(kClientWidth, kClientHeight);
  client->setFont(PixelFont(kWindowFont, 11, false));
  Fill(client, QColor(0xD1, 0xD1, 0xD1));
  setCentralWidget(client);

  BuildMenus();
  BuildBanner(client);
  BuildMainPanel(client);
  status_ = new QLabel(client);
  status_->setObjectName("StatusPanel");
  status_->setTextFormat(Qt::PlainText);
  status_->setGeometry(0, kClientHeight - kStatusHeight, kClientWidth, kStatusHeight);
  status_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  status_->setIndent(6);
  status_->setFont(PixelFont(kWindowFont, 11, true));
  layout()->setSizeConstraint(QLayout::SetFixedSize);  // a fixed window, as designed
  // Only the state's current group starts checked and visible; the other panels stay hidden until
  // a slide or a preview shows them.
  const int front = IndexOf(state_.Group());
  for (int k = 0; k < 4; ++k) {
    groupButtons_[k]->setChecked(k == front);
    panels_[k]->setVisible(k == front);
  }
  // This must come last, because it needs the chip views and the search box that BuildMainPanel
  // creates.
  MirrorChoice();
}

// Defaulted here, where PanelSlide is a complete type, so the unique_ptr array can delete the
// slides.
SelectionWindow::~SelectionWindow() = default;

void SelectionWindow::BuildMenus() {
  QMenu* file = menuBar()->addMenu("File");
  QAction* exit = file->addAction("Exit");
  exit->setObjectName("SelectExit1");
  connect(exit, &QAction::triggered, this, [this] { actions_.exit(); });
  // Its caption, not a bare picture: a menu bar shows only the picture of an entry that has one.
  updatesAvailable_ = menuBar()->addAction("Updates Available");
  updatesAvailable_->setObjectName("SelectUpdatesAvailable1");
  updatesAvailable_->setVisible(false);  // shown by the update check
}

void SelectionWindow::BuildBanner(QWidget* client) {
  auto* picture = new BannerPicture(client, [this] { actions_.about(); });
  picture->move((kClientWidth - picture->width()) / 2, 8);
  auto* prompt =
      new QLabel("Please connect an IC to the Configuration Tool and select a device", client);
  prompt->setTextFormat(Qt::PlainText);
  prompt->setAlignment(Qt::AlignCenter);
  prompt->setFont(PixelFont(kWindowFont, 11, true));
  prompt->setGeometry(0, 78, kClientWidth, 20);
}

void SelectionWindow::BuildMainPanel(QWidget* client) {
  auto* mainPanel = new QFrame(client);
  mainPanel->setObjectName("MainPanel");
  mainPanel->setGeometry(kMainPanel);
  mainPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Fill(mainPanel, QColor(0xEA, 0xEA, 0xEA));
  BuildGroups(mainPanel);
  BuildBottomRow(mainPanel);
}

void SelectionWindow::BuildGroups(QWidget* mainPanel) {
  auto* toggles = new QButtonGroup(this);
  toggles->setExclusive(true);
  // The four toggles span 4 * 65 + 3 * 24 = 332, so the row starts at (471 - 332) / 2 = 69.
  const int rowWidth = 4 * kGroupButtonSize.width() + 3 * kGroupButtonGap;
  int x = (kMainPanel.width() - rowWidth) / 2;
  for (const families::ChipGroupRow& row : families::ChipGroups()) {
    // Toggles are placed in ChipGroups order but stored by group index, so k need not match the
    // loop position.
    const int k = IndexOf(row.group);
    const QString number = QString::number(k + 1);
    auto* toggle = new WrappingButton(ToQt(row.toggleCaption), mainPanel);
    toggle->setObjectName("CH" + number + "DeviceButton");
    toggle->setGeometry(QRect(QPoint(x, 7), kGroupButtonSize));
    toggle->setCheckable(true);
    toggle->setFlat(true);
    toggle->setFont(PixelFont(kWindowFont, 10, false));
    toggles->addButton(toggle);
    connect(toggle, &QPushButton::clicked, this, [this, group = row.group] { ClickGroup(group); });
    // Hovering a toggle only previews its group and leaves the state unchanged.
    toggle->onHover = [this, group = row.group](bool entered) { PreviewGroup(group, entered); };
    groupButtons_[k] = toggle;
    x += kGroupButtonSize.width() + kGroupButtonGap;

    auto* panel = new QWidget(mainPanel);
    panel->setObjectName("CH" + number + "Panel");
    panel->setGeometry(kGroupPanel);
    Fill(panel, QColor(0xEA, 0xEA, 0xEA));
    auto* box = new QGroupBox(ToQt(row.boxCaption), panel);
    box->setGeometry(QRect(QPoint(0, 0), kGroupPanel.size()));
    box->setFont(PixelFont(kWindowFont, 11, true));
    // The caption on the frame's top line, above the first row of chips.
    box->setStyleSheet(
        "QGroupBox { margin-top: 7px; border: 1px solid #B4B4B4; border-radius: 3px; }"
        "QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 3px; }");
    panels_[k] = panel;
    // Each slide ends with the panel back at kGroupPanel, so all four panels keep the same home.
    slides_[k] = std::make_unique<PanelSlide>(*panel, kGroupPanel);
  }
  for (const families::ChipButton& button : families::ChipButtons()) {
    if (!button.cell) continue;  // the development buttons are reached by name only
    // The chip goes into its group's QGroupBox, created above; the grid offsets are relative to
    // that box.
    QWidget* box = panels_[IndexOf(button.group)]->findChild<QGroupBox*>();
    auto* view = new ChipButtonView(button, box);
    view->move(kGridLeft + (button.cell->column - 1) * kColumnStep,
               kGridTop + (button.cell->row - 1) * kRowStep);
    view->setVisible(button.shown);
    // The button is captured by reference, so the ChipButtons() entries must outlive the window.
    connect(view, &QPushButton::clicked, this, [this, &button] { Choose(&button); });
    chipButtons_.push_back(view);
  }
}

void SelectionWindow::BuildBottomRow(QWidget* mainPanel) {
  // QRect::bottom() is 52 + 275 - 1 = 326, so the bottom row starts at y 342.
  const int top = kGroupPanel.bottom() + 16;
  updateButton_ = new WrappingButton("Configuration Tool Firmware Update", mainPanel);
  updateButton_->setObjectName("UpdateButton");
  updateButton_->setGeometry(kGroupPanel.left() + kGridLeft, top, 105, 41);
  updateButton_->setEnabled(false);
  connect(updateButton_, &QPushButton::clicked, this, [this] { actions_.firmwareUpdate(); });

  // The search label and box are centred: (471 - 142) / 2 = 164.
  const int searchLeft = (kMainPanel.width() - 142) / 2;
  auto* label = new QLabel("All Devices:", mainPanel);
  label->setTextFormat(Qt::PlainText);
  label->setGeometry(searchLeft, top - 2, 142, 16);
  // The box edits the window state's own search model, so its text and completion live in state_.
  searchBox_ = new SearchBoxCombo(state_.SearchBox(), mainPanel,
                                  [this](const families::ChipButton* button) { Choose(button); });
  searchBox_->setObjectName("ComboBox1");
  searchBox_->setGeometry(searchLeft, top + 16, 142, 24);
  searchBox_->setMaxVisibleItems(12);
  searchBox_->lineEdit()->setPlaceholderText("Select a device");

  auto* exit = new QPushButton("&Exit", mainPanel);
  exit->setObjectName("ExitButton");
  // right() is 4 + 463 - 1 = 466, so x is 466 - 9 - 105 + 1 = 353 and the button ends at 457. That
  // leaves it 9 in from the panel's right edge, as the update button is from the left.
  exit->setGeometry(kGroupPanel.right() - kGridLeft - 105 + 1, top, 105, 41);
  connect(exit, &QPushButton::clicked, this, [this] { actions_.exit(); });
}

// The state decides which buttons and whether the search box may be used; MirrorChoice then shows
// that.
void SelectionWindow::SetChoiceEnabled(bool enabled) {
  if (enabled) {
    state_.EnableICs();
  } else {
    state_.DisableICs();
  }
  MirrorChoice();
}

void SelectionWindow::SetUpdateButtonEnabled(bool enabled) {
  updateButton_->setEnabled(enabled);
}

void SelectionWindow::SetStatusLine(const QString& text, workflows::StatusColour colour) {
  status_->setText(text);
  QPalette palette = status_->palette();
  palette.setColor(QPalette::WindowText, colour == workflows::StatusColour::Red
                                             ? QColor(0xFF, 0x00, 0x00)
                                             : QColor(0x00, 0x80, 0x00));
  status_->setPalette(palette);
}

void SelectionWindow::Choose(const families::ChipButton* button) {
  if (!state_.Choose(button)) return;
  searchBox_->Mirror();
  hide();  // the selection works with the window closed
  actions_.choose(state_.SelectedFileName());
}

void SelectionWindow::ClickGroup(ChipGroup group) {
  // The group in front before the click is kept, so only that panel slides up while the clicked
  // one slides in; other panels are left alone. Clicking the group already in front slides it in
  // again, because the first branch wins.
  const ChipGroup before = state_.Group();
  state_.ClickGroup(group);
  for (const families::ChipGroupRow& row : families::ChipGroups()) {
    const int k = IndexOf(row.group);
    if (row.group == group) {
      slides_[k]->SlideIn(kSlideIn);
    } else if (row.group == before) {
      slides_[k]->SlideUp(kQuickSlide);
    }
  }
  groupButtons_[IndexOf(group)]->setChecked(true);
}

void SelectionWindow::PreviewGroup(ChipGroup group, bool entered) {
  // The front group never previews, so hovering its own toggle does nothing.
  if (group == state_.Group()) return;
  const int k = IndexOf(group);
  if (!entered) {
    slides_[k]->Collapse(kQuickSlide);  // the chosen group shows again
  } else {
    // SlideIn raises the previewed panel over the front panel, which stays visible underneath; the
    // four-plus group previews in the quicker 100 ms.
    slides_[k]->SlideIn(group == ChipGroup::FourPlusChannels ? kQuickSlide : kSlideIn);
  }
}

void SelectionWindow::MirrorChoice() {
  // Every chip view follows the state's verdict for its button, hidden views included.
  for (ChipButtonView* view : chipButtons_) view->setEnabled(state_.ButtonEnabled(view->Button()));
  searchBox_->setEnabled(state_.SearchBoxEnabled());
  searchBox_->Mirror();
}

void SelectionWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Centred on the screen the first time; where the user puts it later, it stays.
  if (!std::exchange(shownBefore_, true)) CentreOnScreen(*this);
}

void SelectionWindow::closeEvent(QCloseEvent* event) {
  // The window has no close box, but the window system may still offer to close it (a key, its
  // menu): that only goes back to a chip the main window shows, never to an empty main window.
  if (!actions_.chipShown()) {
    event->ignore();
    return;
  }
  QMainWindow::closeEvent(event);
}

}  // namespace otpix::app
