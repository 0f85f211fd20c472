/*
 * Builds the fixed-size main window from widgets placed at fixed coordinates, then hands the
 * window to the main-window model as its port. The menus, panel, lower controls, wait window,
 * About box and selection window all exist before the model is created and the actions are
 * connected. Model calls go through the services' gate, whose after-call hook mirrors the model's
 * state and finishes a close that was put off. Tool notices that arrive before the first
 * activation are queued and replayed from Activate. Every close path ends in ShutDown, which acts
 * only once.
 */
#include "app/MainWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <utility>

#include "app/AboutBox.h"
#include "app/Fonts.h"
#include "app/FuseStringEdit.h"
#include "app/MessageListView.h"
#include "app/OptionPanelView.h"
#include "app/Pictures.h"
#include "app/QtText.h"
#include "app/ScreenPlacement.h"
#include "app/SelectionWindow.h"
#include "app/UpdatesController.h"
#include "app/UpdatesWindow.h"
#include "app/WaitWindow.h"
#include "app/frames/FrameView.h"
#include "editor/PlatformInfo.h"
#include "session/ToolSession.h"

namespace otpix::app {
namespace {

// The client area at 96 dpi; Qt scales it for the screen.
constexpr int kClientWidth = 833;
constexpr int kClientHeight = 687;

QPushButton* Button(const QString& caption, const char* name, QRect place, QWidget* parent,
                    bool bold = false) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  button->setGeometry(place);
  button->setFont(PixelFont(kWindowFont, 11, bold));
  return button;
}

QLabel* Label(const QString& text, QRect place, QWidget* parent, bool bold = false) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  label->setGeometry(place);
  label->setFont(PixelFont(kWindowFont, 11, bold));
  return label;
}

}  // namespace

MainWindow::MainWindow(session::ToolSession& session, WindowServices services)
    : session_(session), services_(services) {
  setObjectName("MainForm");
  setWindowTitle(ToQt("Kelvra Otpix V" + editor::ProgramVersionText()));
  setWindowIcon(PictureIcon("OtpixIcon"));
  auto* central = new QWidget(this);
  central->setObjectName("MainClient");
  // The client area has a fixed size, and the size constraint set later makes the whole window
  // follow it.
  central->setFixedSize(kClientWidth, kClientHeight);
  central->setFont(PixelFont(kWindowFont, 11, false));
  central->setAutoFillBackground(true);
  QPalette background = central->palette();
  background.setColor(QPalette::Window, QColor(0xD1, 0xD1, 0xD1));
  central->setPalette(background);
  setCentralWidget(central);

  BuildMenus();
  BuildPanel(central);
  BuildLowerControls(central);
  wait_ = std::make_unique<WaitWindow>(this);
  about_box_ = std::make_unique<AboutBox>(this);
  BuildSelectionWindow();

  // The model is created only after every widget exists, since the session's context gives it this
  // window as its port.
  model_ = std::make_unique<workflows::MainWindowModel>(session_.Context(*this));
  // After each gated call the window shows the model's state. A close asked for during that call
  // is retried through the event loop, not from inside the hook.
  services_.gate.SetAfterCall([this] {
    Mirror();
    if (closeRequested_) QTimer::singleShot(0, this, &QWidget::close);
  });
  ConnectActions();
  ConnectUpdates();
  layout()->setSizeConstraint(QLayout::SetFixedSize);  // a fixed window, as designed
  setWindowFlag(Qt::WindowMaximizeButtonHint, false);

  // Tool arrivals and removals reported by the session are routed through ToolsChanged.
  session_.Attach(*model_, [this](std::function<void()> notice) { ToolsChanged(notice); });
  // The first arrival check is handled like any other notice; before the first activation it only
  // joins noticesBeforeShow_.
  ToolsChanged([this] { model_->KelvraDevList1DeviceChange(); });
}

MainWindow::~MainWindow() {
  // ShutDown returns at once if closeEvent already ran it. Clearing the hook stops the gate from
  // calling back into this window once it is gone.
  ShutDown();
  services_.gate.SetAfterCall(nullptr);
  session_.Detach();
}

void MainWindow::BuildMenus() {
  QMenu* file = menuBar()->addMenu("File");
  load_ = file->addAction("&Load...");
  load_->setObjectName("Load1");
  save_ = file->addAction("&Save...");
  save_->setObjectName("Save1");
  file->addSeparator();
  exit_ = file->addAction("E&xit");
  exit_->setObjectName("Exit1");
  // Load and Save start disabled.
  load_->setEnabled(false);
  save_->setEnabled(false);

  QMenu* device = menuBar()->addMenu("Device");
  selectDevice_ = device->addAction("Select &Device...");
  selectDevice_->setObjectName("Selectdevice1");

  QMenu* mode = menuBar()->addMenu("Switch Mode");
  simple_ = mode->addAction("Simple");
  simple_->setObjectName("Simple1");
  advanced_ = mode->addAction("Advanced");
  advanced_->setObjectName("Advanced1");
  simple_->setCheckable(true);
  advanced_->setCheckable(true);
  // Both modes can be checked; the window starts in Simple.
  simple_->setChecked(true);

  QMenu* help = menuBar()->addMenu("Help");
  about_ = help->addAction("About");
  about_->setObjectName("About1");

  // Its caption, not a bare picture: a menu bar shows only the picture of an entry that has one.
  updatesAvailable_ = menuBar()->addAction("Updates Available");
  updatesAvailable_->setObjectName("UpdatesAvailable1");
  updatesAvailable_->setVisible(false);  // shown by the update check

  // This menu is not added to the menu bar.
  moreOptionsMenu_ = new QMenu(this);
  moreOptionsMenu_->setObjectName("MoreOptionsMenu");
  match_ = moreOptionsMenu_->addAction("Match Chip Configuration");
  match_->setObjectName("DuplicateChipConfiguration1");
  showDeviceId_ = moreOptionsMenu_->addAction("Show Device ID");
  showDeviceId_->setObjectName("ShowDevID");
}

void MainWindow::BuildPanel(QWidget* central) {
  mainPanel_ = new QFrame(central);
  mainPanel_->setObjectName("MainPanel");
  mainPanel_->setGeometry(8, 0, 817, 573);
  mainPanel_->setFrameStyle(QFrame::Panel | QFrame::Raised);
  mainPanel_->setAutoFillBackground(true);
  QPalette colours = mainPanel_->palette();
  colours.setColor(QPalette::Window, QColor(0xF0, 0xF0, 0xF0));
  mainPanel_->setPalette(colours);
  mainPanel_->hide();  // until the first device selection is shown
  guide_ = Label(
      "Choose the device to configure in the Select Device window\n(it opens again "
      "through Device, Select Device...).",
      mainPanel_->geometry(), central, true);
  guide_->setObjectName("FirstChoiceGuide");
  guide_->setAlignment(Qt::AlignCenter);

  panel_ = new OptionPanelView(mainPanel_);
  panel_->setGeometry(7, 5, 802, 535);

  auto* note = Label(
      "Note: For more information regarding the functions and options of the product, please "
      "refer to the applicable datasheet.",
      QRect(8, 543, 353, 28), mainPanel_);
  note->setWordWrap(true);
  modeButton_ = Button("Advanced Mode", "JvBitBtn1", QRect(445, 543, 98, 25), mainPanel_);
  // The mode button starts hidden.
  modeButton_->hide();
  setSelectionButton_ =
      Button("Set Selection", "ManualSetButton", QRect(646, 543, 75, 25), mainPanel_);
  fuseEdit_ = new FuseStringEdit(mainPanel_);
  fuseEdit_->setGeometry(727, 545, 81, 21);
  fuseEdit_->setFont(PixelFont(kChoiceFont, 12, true));
}

void MainWindow::BuildLowerControls(QWidget* central) {
  Label("Messages:", QRect(16, 574, 120, 14), central);
  messages_ = new MessageListView(central);
  messages_->setObjectName("MessageBox");
  messages_->setGeometry(12, 588, 334, 95);
  messages_->setFont(PixelFont(kWindowFont, 11, true));

  programButton_ = Button("&Program Chip", "ProgramButton", QRect(354, 575, 92, 25), central, true);
  readButton_ = Button("&Read Chip", "ReadButton", QRect(354, 603, 92, 25), central, true);
  clearButton_ = Button("Clear Messages", "ClearButton", QRect(354, 631, 92, 25), central);
  closeButton_ = Button("&Exit", "CloseButton", QRect(354, 658, 92, 25), central);
  closeButton_->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
  resetButton_ = Button("Reset Selection", "ResetButton", QRect(453, 575, 97, 25), central);
  optionsButton_ = Button("More Options", "OptionsButton", QRect(453, 603, 98, 25), central);
  optionsButton_->setFlat(true);
  optionsButton_->setLayoutDirection(Qt::RightToLeft);  // the picture right of the text
  optionsButton_->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));

  Label(" Package Type:", QRect(568, 580, 120, 16), central);
  packageCombo_ = new QComboBox(central);
  packageCombo_->setObjectName("PackageCombo");
  packageCombo_->setGeometry(691, 577, 134, 22);
  Label("Bulk Packaging:", QRect(565, 607, 120, 16), central);
  bulkCombo_ = new QComboBox(central);
  bulkCombo_->setObjectName("BulkCombo");
  bulkCombo_->setGeometry(691, 605, 134, 22);
  auto* orderCaption =
      Label("Part Number For Ordering Purposes:", QRect(560, 627, 126, 30), central, true);
  orderCaption->setAlignment(Qt::AlignCenter);
  orderCaption->setWordWrap(true);
  orderEdit_ = new QLineEdit(central);
  orderEdit_->setObjectName("OrderEdit");
  orderEdit_->setGeometry(691, 633, 134, 21);
  orderEdit_->setReadOnly(true);
  // Lets eventFilter see clicks on the part number.
  orderEdit_->installEventFilter(this);
  exportButton_ =
      Button("Export Order Details", "ExportOrderButton", QRect(691, 658, 116, 25), central);
  orderInfoButton_ = Button("?", "OrderInfoButton", QRect(808, 658, 17, 25), central);
}

void MainWindow::ToolsChanged(std::function<void()> notice) {
  // Before the first activation a notice is only queued, and Activate replays it later.
  if (!activatedOnce_) {
    // A question about a tool comes up over the window, never alone before it.
    noticesBeforeShow_.push_back(std::move(notice));
    return;
  }
  // Runs after any workflow in progress. Tools held by another program are reported as error
  // messages before the notice itself runs.
  services_.gate.Run([this, notice = std::move(notice)] {
    for (const std::string& refusal : session_.TakeLockRefusals()) {
      AddMessage(refusal, workflows::MessageKind::Error);
    }
    notice();
  });
}

QWidget& MainWindow::WaitWindowWidget() {
  return *wait_;
}

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // The window is centred only before the first activation, so later shows keep the place the user
  // chose.
  if (!activatedOnce_) CentreOnScreen(*this);
  // Not every platform activates a window that it shows (an offscreen one never does).
  if (!activatedOnce_) QTimer::singleShot(0, this, [this] { Activate(); });
}

void MainWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) Activate();
}

void MainWindow::Activate() {
  // Nothing runs after shutdown.
  if (shutDown_) return;
  const bool first = !activatedOnce_;
  activatedOnce_ = true;
  bool startChecks = false;
  // startChecks is read after Run returns, so it holds the model's answer only when Run made the
  // call at once.
  services_.gate.Run([this, &startChecks] { startChecks = model_->FormActivate(kClientWidth); });
  if (first) {
    // The queue is emptied before the replay. activatedOnce_ is already true, so ToolsChanged
    // passes each notice to the gate instead of queueing it again.
    for (auto& notice : std::exchange(noticesBeforeShow_, {})) ToolsChanged(std::move(notice));
  }
  if (startChecks) StartUpdateCheckOfTheStart();
  // Only later activations bring a visible selection window forward.
  if (first) return;
  if (selection_->isVisible()) selection_->raise();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == orderEdit_ && (event->type() == QEvent::MouseButtonRelease ||
                                event->type() == QEvent::MouseButtonDblClick)) {
    QTimer::singleShot(0, orderEdit_, &QLineEdit::selectAll);  // after the edit's own handling
  }
  return QMainWindow::eventFilter(watched, event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (services_.gate.Busy()) {
    // The workflow ends first (a burn is never cut short); the window closes right after it.
    closeRequested_ = true;
    event->ignore();
    return;
  }
  // The question about a running download may keep the window open.
  if (!MayCloseWhileDownloading()) {
    event->ignore();
    return;
  }
  ShutDown();
  event->accept();
  // The application ends with the main window, whatever other window shows (and also when a
  // signal closes a main window that is no longer shown).
  QCoreApplication::quit();
}

void MainWindow::ShutDown() {
  if (shutDown_) return;
  shutDown_ = true;
  // The other windows are hidden first. The update options are then kept before FormClose and the
  // state save, so the settings written on closing include them.
  selection_->hide();
  wait_->hide();
  updates_->Window().hide();  // the application ends with the main window
  KeepUpdateOptions();
  model_->FormClose();
  // A failed save only logs a warning; shutdown still completes.
  if (const base::Status saved = session_.SaveState(); !saved.Ok()) {
    qWarning("otpix: the simulator state was not saved: %s", saved.Reason().c_str());
  }
}

}  // namespace otpix::app
