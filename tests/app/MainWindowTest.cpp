// The main window driven as a user drives it, on the simulator, under Qt's offscreen platform.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <csignal>
#include <fstream>
#include <sstream>

#include "app/FuseStringEdit.h"
#include "app/MessageListView.h"
#include "app/OptionPanelView.h"
#include "app/SelectionWindow.h"
#include "app/frames/FrameView.h"
#include "devicedata/AnsiText.h"
#include "platform/ToolLock.h"
#include "tests/app/PersonInput.h"
#include "tests/app/WindowRig.h"

namespace otpix::app::testing {
namespace {

// Text of the box that refuses a typed fuse string; tests compare it with the boxes the rig
// recorded.
constexpr const char* kInvalid =
    "The selection value is invalid.\nPlease check the value and try again.";
// Text of the box shown when typed bits are replaced by the closest selection.
constexpr const char* kClosest =
    "The selection value is invalid.\nA selection closest to your input was selected.";

// Reads the whole file in binary mode, so "\r\n" line ends stay as written; a file that cannot be
// opened gives an empty string.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The ways a person changes an option row.
enum class Way { ListByMouse, ListByKeys, ArrowKeys, Wheel };

// Brings the drop-down into view and gives it the keyboard as a person does: a click opens its
// list, Escape closes it again.
void Reach(OptionPanelView& panel, QComboBox* box) {
  // Scrolls the row into the panel's visible area first, so the click lands on the box.
  panel.findChild<QScrollArea*>()->ensureWidgetVisible(box);
  // A click into the window activates it (the offscreen platform leaves that to the test).
  box->window()->activateWindow();
  QCoreApplication::processEvents();
  // The click opens the list and gives the box focus; Escape closes it without changing the
  // choice.
  QTest::mouseClick(box, Qt::LeftButton);
  PressKey(Qt::Key_Escape);
  QCOMPARE(QApplication::focusWidget(), box);
}

void ChooseInRow(QWidget& window, OptionPanelView& panel, int row, int entry, Way way) {
  QComboBox* box = panel.DropDown(row);
  Reach(panel, box);
  // Signed distance to the wanted entry: from 0 to entry 2 it is 2, pressed as two Down keys or
  // turned as two wheel notches.
  const int steps = entry - box->currentIndex();
  switch (way) {
    case Way::ListByMouse:
      ChooseInList(box, entry, ListChoice::Mouse);
      break;
    case Way::ListByKeys:
      ChooseInList(box, entry, ListChoice::Keys);
      break;
    case Way::ArrowKeys:
      PressKey(steps > 0 ? Qt::Key_Down : Qt::Key_Up, std::abs(steps));
      QCOMPARE(QApplication::focusWidget(), panel.DropDown(row));  // the keyboard stays put
      break;
    case Way::Wheel:
      // The wheel is turned over the box's centre in window coordinates, so the event reaches the
      // box through the window.
      WheelNotches(&window, box->mapTo(&window, box->rect().center()), steps);
      break;
  }
}

// The rows show the model's panel: titles, captions, choices and enabling.
void VerifyPanelMirrorsTheModel(MainWindow& window) {
  const editor::OptionPanel& model = window.Model().Editor().Model().Panel();
  OptionPanelView& panel = window.Panel();
  // Row counts are compared first, so indexing model.rows by the view's row stays in range.
  QCOMPARE(panel.RowCount(), static_cast<int>(model.rows.size()));
  for (int k = 0; k < panel.RowCount(); ++k) {
    const editor::PanelRow& row = model.rows[static_cast<std::size_t>(k)];
    // Model titles are ANSI text and are converted to UTF-8 before they are compared.
    QCOMPARE(panel.Title(k)->text(), QString::fromStdString(devicedata::AnsiToUtf8(row.title)));
    QCOMPARE(panel.DropDown(k)->count(), static_cast<int>(row.captions.size()));
    QCOMPARE(panel.DropDown(k)->currentIndex(), row.shown);
  }
  // The fuse box must show the editor's fuse string text.
  QCOMPARE(window.FuseBox().text(), QString::fromStdString(window.Model().Editor().Box().Text()));
}

// Tests read a widget's text colour from its palette to tell a matching string (black) from a
// differing one.
QColor TextColour(const QWidget* widget) {
  return widget->palette().color(QPalette::Text);
}

}  // namespace

class MainWindowTest final : public QObject {
  Q_OBJECT

 private slots:
  // After the chip is chosen, the panel shows defaults: Direct output, fuse string 00000 limited
  // to five characters, and an order number built from them.
  void choosingAChipShowsItsOptions() {
    WindowRig rig("UT540:KSC420D");
    QVERIFY(rig.Window().Selection().isVisible());  // the first activation asks for a chip
    QVERIFY(rig.HasLine("I Compatible device(s) detected"));
    rig.Choose("KSC420");
    QVERIFY(!rig.Window().Selection().isVisible());
    OptionPanelView& panel = rig.Window().Panel();
    QVERIFY(panel.isVisible());
    QVERIFY(panel.RowCount() > 4);
    QCOMPARE(panel.Title(0)->text(), QString("Output Mode"));
    QCOMPARE(panel.DropDown(0)->currentText(), QString("Direct (Momentary)"));
    QCOMPARE(rig.Window().FuseBox().text(), QString("00000"));
    QCOMPARE(rig.Window().FuseBox().maxLength(), 5);
    QCOMPARE(rig.Window().findChild<QLineEdit*>("OrderEdit")->text(),
             QString("KSC420D 00000 ST R"));
    QVERIFY(rig.Window().findChild<QAction*>("Save1")->isEnabled());
    QVERIFY(rig.Window().findChild<QAction*>("Load1")->isEnabled());
  }

  // The frame is a child of the panel. A key in its sensitivity box changes the fuse string, and
  // the selection label shows the same string in parentheses.
  void theKsc520FrameSitsOverThePanelAndDrivesTheSelection() {
    WindowRig rig("UT520:KSC520");
    rig.Choose("KSC520");
    FrameView* frame = rig.Window().Frame();
    QVERIFY(frame != nullptr);
    QVERIFY(frame->isVisible());
    QCOMPARE(frame->parentWidget(), &rig.Window().Panel());
    const QString before = rig.Window().FuseBox().text();
    QTest::keyClick(frame->SensitivityBox(), Qt::Key_Down);
    QVERIFY(rig.Window().FuseBox().text() != before);  // the frame writes through the rows
    QCOMPARE(rig.Window().Panel().SelectionLabel()->text(),
             "(" + rig.Window().FuseBox().text() + ")");
  }

  void leavingAdvancedModeAsksBeforeResettingTheAdvancedFields() {
    WindowRig rig("UT520:KSC520");
    rig.Choose("KSC520");
    auto* mode = rig.Window().findChild<QPushButton*>("JvBitBtn1");
    QVERIFY(mode->isVisible());
    QCOMPARE(mode->text(), QString("Advanced Mode"));
    OptionPanelView& panel = rig.Window().Panel();
    const int power = 7;  // "Power Mode", the first row below the frame and an advanced field
    QCOMPARE(panel.Title(power)->text(), QString("Power Mode"));
    QVERIFY(!panel.DropDown(power)->isEnabled());  // Simple mode: the frame is the editing surface

    // The first click enters Advanced mode without a question and enables the Power Mode row.
    rig.Click("JvBitBtn1");
    rig.Settle();
    QCOMPARE(mode->text(), QString("Simple Mode"));
    QVERIFY(panel.DropDown(power)->isEnabled());
    QTest::keyClick(panel.DropDown(power), Qt::Key_Down);
    const int changed = panel.DropDown(power)->currentIndex();
    QVERIFY(changed > 0);

    rig.Click("JvBitBtn1");  // answered Cancel: Advanced mode and the change stay
    rig.Settle();
    QCOMPARE(rig.dialogs.boxes.back(),
             std::string("All changes made in the Advanced Mode section\nwill be reset to default "
                         "if you continue."));
    QCOMPARE(mode->text(), QString("Simple Mode"));
    QCOMPARE(panel.DropDown(power)->currentIndex(), changed);

    // An Ok queued before the click answers the reset question, so the row returns to its first
    // choice and is disabled again.
    rig.dialogs.answers.push_back(editor::BoxAnswer::Ok);
    rig.Click("JvBitBtn1");
    rig.Settle();
    QCOMPARE(mode->text(), QString("Advanced Mode"));
    QCOMPARE(panel.DropDown(power)->currentIndex(), 0);
    QVERIFY(!panel.DropDown(power)->isEnabled());
  }

  // Twelve rows: three chips times four ways. The way is stored as an int column and cast back in
  // the test.
  void everyChoiceOfEveryRowSurvivesEveryWayOfChoosing_data() {
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("chip");
    QTest::addColumn<bool>("advanced");
    QTest::addColumn<int>("way");
    const struct {
      const char* name;
      Way way;
    } ways[] = {{"list by mouse", Way::ListByMouse},
                {"list by keys", Way::ListByKeys},
                {"arrow keys", Way::ArrowKeys},
                {"wheel", Way::Wheel}};
    for (const auto& way : ways) {
      QTest::addRow("KSC420, %s", way.name) << "UT540:KSC420D"
                                            << "KSC420" << false << static_cast<int>(way.way);
      QTest::addRow("KSC536, %s", way.name) << "UT540:KSC536"
                                            << "KSC536" << false << static_cast<int>(way.way);
      QTest::addRow("KSC520 Advanced, %s", way.name)
          << "UT520:KSC520"
          << "KSC520" << true << static_cast<int>(way.way);
    }
  }

  // Output Mode of the KSC420 adds, removes and retitles the rows below it: the drop-down the
  // choice is made in is rebuilt while it still raises its signal.
  void everyChoiceOfEveryRowSurvivesEveryWayOfChoosing() {
    QFETCH(QString, setup);
    QFETCH(QString, chip);
    QFETCH(bool, advanced);
    QFETCH(int, way);
    WindowRig rig(setup.toStdString());
    rig.Choose(chip);
    rig.Window().activateWindow();
    // KSC520 rows run in Advanced mode so that its advanced rows are enabled and get tried too.
    if (advanced) rig.Click("JvBitBtn1");
    rig.Settle();
    OptionPanelView& panel = rig.Window().Panel();
    // RowCount is read again on every pass, since a choice can add or remove rows below.
    for (int row = 0; row < panel.RowCount(); ++row) {
      // The row bound is repeated here because a choice can remove the row under test, and that
      // must end the inner loop.
      for (int entry = 0; row < panel.RowCount() && entry < panel.DropDown(row)->count(); ++entry) {
        QComboBox* box = panel.DropDown(row);
        // Hidden, disabled or already chosen entries are skipped, as a person could not choose
        // them or would change nothing.
        if (!box->isVisible() || !box->isEnabled() || entry == box->currentIndex()) continue;
        ChooseInRow(rig.Window(), panel, row, entry, static_cast<Way>(way));
        rig.Settle();
        VerifyPanelMirrorsTheModel(rig.Window());
        // Stops at the first mismatch, since later steps would run against a panel already known
        // to be wrong.
        if (QTest::currentTestFailed()) return;
      }
      // Back to the first choice, which may add or remove the rows below once more.
      if (row < panel.RowCount() && panel.DropDown(row)->isEnabled() &&
          panel.DropDown(row)->isVisible() && panel.DropDown(row)->currentIndex() > 0) {
        ChooseInRow(rig.Window(), panel, row, 0, static_cast<Way>(way));
        rig.Settle();
        VerifyPanelMirrorsTheModel(rig.Window());
        if (QTest::currentTestFailed()) return;
      }
    }
    // The window is still shown after every rebuild of the rows.
    QVERIFY(rig.Window().isVisible());
  }

  // One Down key gives Toggle, and 00001 appears at once in the fuse box, the selection label and
  // the order number, with no box raised.
  void aChoiceInADropDownRunsOneSelectionPass() {
    WindowRig rig("UT540:KSC420D");
    rig.Choose("KSC420");
    QComboBox* outputMode = rig.Window().Panel().DropDown(0);
    QTest::keyClick(outputMode, Qt::Key_Down);  // the user picks "Toggle"
    QCOMPARE(outputMode->currentText(), QString("Toggle"));
    QCOMPARE(rig.Window().FuseBox().text(), QString("00001"));
    QCOMPARE(rig.Window().Panel().SelectionLabel()->text(), QString("(00001)"));
    QCOMPARE(rig.Window().findChild<QLineEdit*>("OrderEdit")->text(),
             QString("KSC420D 00001 ST R"));
    QVERIFY(rig.dialogs.boxes.empty());
  }

  // Before the first chip the window says where to choose one.
  void theEmptyWindowSaysWhereToChooseAChip() {
    // The guide label is visible until the first chip is chosen and hidden afterwards.
    WindowRig rig("UT540:KSC420D");
    auto* guide = rig.Window().findChild<QLabel*>("FirstChoiceGuide");
    QVERIFY(guide->isVisible());
    QVERIFY(guide->text().contains("Select Device"));
    rig.Choose("KSC420");
    QVERIFY(!guide->isVisible());
  }

  // Tab from the fuse string box goes on to the options (the frame's first), not to the lower
  // controls.
  void tabFromTheFuseStringBoxGoesToTheOptions() {
    for (const char* setup : {"UT540:KSC420D", "UT520:KSC520"}) {
      WindowRig rig(setup);
      // The chip name is the first six characters after ':': "KSC420D" gives "KSC420", and
      // "KSC520" stays "KSC520".
      rig.Choose(QString(setup).section(':', 1).left(6));
      rig.Window().activateWindow();
      QCoreApplication::processEvents();
      QTest::mouseClick(&rig.Window().FuseBox(), Qt::LeftButton);
      QCOMPARE(QApplication::focusWidget(), &rig.Window().FuseBox());
      PressKey(Qt::Key_Tab);
      FrameView* frame = rig.Window().Frame();
      // KSC520 has a frame, so Tab must reach its sensitivity box; KSC420 has none, so it must
      // reach row 0's drop-down.
      QWidget* first = frame != nullptr ? static_cast<QWidget*>(frame->SensitivityBox())
                                        : rig.Window().Panel().DropDown(0);
      QCOMPARE(QApplication::focusWidget(), first);
    }
  }

  // Each row gives the typed text, the fuse string expected after Return, and the boxes expected
  // on the way.
  void typedFuseStrings_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("boxes");
    QTest::newRow("a selection") << "00001"
                                 << "00001" << QStringList{};
    QTest::newRow("lower case shown upper") << "0000a"
                                            << "0000A" << QStringList{};
    // One digit short cannot be used: the string returns to 00000 and kInvalid is shown once.
    QTest::newRow("one digit short") << "0001"
                                     << "00000" << QStringList{kInvalid};
    // F sets bits no choice has, so the closest selection 00003 is taken and kClosest is shown.
    QTest::newRow("bits no choice has") << "0000F"
                                        << "00003" << QStringList{kClosest};
    // Keys that are no hexadecimal digit are not taken into the box, leaving 00001.
    QTest::newRow("keys that are no digit") << "0g0 001"
                                            << "00001" << QStringList{};
  }

  void typedFuseStrings() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QStringList, boxes);
    WindowRig rig("UT540:KSC420D");
    rig.Choose("KSC420");
    rig.Type(typed);
    QTest::keyClick(&rig.Window().FuseBox(), Qt::Key_Return);
    rig.Settle();
    QCOMPARE(rig.Window().FuseBox().text(), shown);
    QStringList seen;
    for (const std::string& box : rig.dialogs.boxes) seen << QString::fromStdString(box);
    QCOMPARE(seen, boxes);  // each refusal or warning once
    // After Return the shown string matches the selection, so it is drawn black.
    QCOMPARE(TextColour(&rig.Window().FuseBox()), QColor(Qt::black));
  }

  void aTypedStringThatIsNotTheSelectionIsRed() {
    WindowRig rig("UT540:KSC420D");
    rig.Choose("KSC420");
    rig.Type("00001");
    // Typed text that differs from the current selection is red until ManualSetButton applies it.
    QCOMPARE(TextColour(&rig.Window().FuseBox()), QColor(Qt::red));
    rig.Click("ManualSetButton");
    rig.Settle();
    QCOMPARE(TextColour(&rig.Window().FuseBox()), QColor(Qt::black));
    QCOMPARE(rig.Window().Panel().DropDown(0)->currentText(), QString("Toggle"));
  }

  void aDependeeChangeDecodesAgain200msLaterBeforeItWarns() {
    WindowRig rig("UT540:KSC420D");
    rig.Choose("KSC420");
    // 0000F selects Latched, which changes the choices offered in the row below.
    rig.Type("0000F");  // Output Mode "Latched" changes the choices of the row below it
    QTest::keyClick(&rig.Window().FuseBox(), Qt::Key_Return);
    QCOMPARE(rig.Window().FuseBox().text(), QString("0000F"));  // the typed text waits
    // Return leaves the typed text and sets one timer on the rig's clock; advancing that clock 200
    // ms runs it, which decodes again and raises kClosest once.
    QCOMPARE(rig.clock.Pending(), std::size_t{1});
    QVERIFY(rig.dialogs.boxes.empty());
    rig.clock.Advance(std::chrono::milliseconds(200));
    QCOMPARE(rig.Window().FuseBox().text(), QString("00003"));
    QCOMPARE(rig.dialogs.boxes, std::vector<std::string>{kClosest});
  }

  void programmingShowsTheReadBackAndReadingMarksDifferences() {
    WindowRig rig("UT540:KSC420D");
    rig.Choose("KSC420");
    // Toggle is programmed, so the chip's read-back value box and IC data label show it.
    QTest::keyClick(rig.Window().Panel().DropDown(0), Qt::Key_Down);  // Toggle
    rig.Click("ProgramButton");
    rig.Settle();
    QVERIFY(rig.HasLine("I Programming Successful"));
    QCOMPARE(rig.Window().Panel().ValueBox(0)->text(), QString("Toggle"));
    QCOMPARE(rig.Window().Panel().IcDataLabel()->text(), QString("(00001)"));

    // Pulse is chosen but not burned. A read then shows the chip's Toggle in the value box,
    // coloured 0xEB2F0E on a 0xF0F0F0 base, while an unchanged row stays black.
    QTest::keyClick(rig.Window().Panel().DropDown(0), Qt::Key_Down);  // Pulse, not on the chip
    rig.Click("ReadButton");
    rig.Settle();
    QVERIFY(rig.HasLine("I IC data read successfully"));
    QLineEdit* outputMode = rig.Window().Panel().ValueBox(0);
    QCOMPARE(outputMode->text(), QString("Toggle"));
    QCOMPARE(TextColour(outputMode), QColor(0xEB, 0x2F, 0x0E));  // differs, Simple mode
    QCOMPARE(outputMode->palette().color(QPalette::Base), QColor(0xF0, 0xF0, 0xF0));
    QCOMPARE(TextColour(rig.Window().Panel().ValueBox(2)), QColor(Qt::black));
  }

  // The conflict question's Yes burns over the chip's fuses: Enter, pressed in passing, must not
  // be that Yes.
  void enterAnswersNoWhereYesWouldBurn() {
    // The setup gives the chip fuses already burned, so programming Pulse over them raises the
    // conflict question.
    WindowRig rig("UT540:KSC420D,fuses=1001");
    rig.Choose("KSC420");
    ChooseInRow(rig.Window(), rig.Window().Panel(), 0, 2, Way::ListByMouse);  // Pulse over Toggle
    rig.Settle();
    // Real boxes replace the recorded ones, so the question is a modal widget that the timer below
    // can answer.
    QtDialogs realBoxes;
    rig.dialogs.real = &realBoxes;
    QTimer person;  // answers every box that comes up with Enter
    connect(&person, &QTimer::timeout, [] {
      QWidget* box = QApplication::activeModalWidget();
      if (box == nullptr) return;
      box->activateWindow();  // as the window manager does with a new box
      QCoreApplication::processEvents();
      PressKey(Qt::Key_Return);
    });
    // An interval of 0 fires whenever the event loop is idle, so any modal box is answered with
    // Enter soon after it opens.
    person.start(0);
    rig.Click("ProgramButton");
    rig.Settle();
    person.stop();
    QStringList asked;
    for (const std::string& box : rig.dialogs.boxes) asked << QString::fromStdString(box);
    QCOMPARE(asked, QStringList{"There is an existing configuration on the IC.\nProgramming the IC "
                                "with the current selected\nconfiguration will yield undesired "
                                "effects.\n\nDo you want to continue?"});
    // The recorded default was No, so Enter aborted the programming.
    QCOMPARE(rig.dialogs.defaults, std::vector<DefaultButton>{DefaultButton::No});
    QVERIFY(rig.HasLine("E Programming aborted"));
    QVERIFY(!rig.HasLine("I Programming Successful"));
  }

  void aSecondClickWithin300msStartsNothing() {
    WindowRig rig("UT540:KSC420D");
    rig.Choose("KSC420");
    rig.Click("ReadButton");
    // Both clicks come before Settle; the rig should record one read.
    rig.Click("ReadButton");  // the guard of the first read still stands
    rig.Settle();
    int reads = 0;
    // Each matching line adds true as 1.
    for (const std::string& line : rig.Lines()) reads += line == "I IC data read successfully";
    QCOMPARE(reads, 1);
  }

  void matchTakesTheChipsSelectionAndShowDeviceIdNamesIt() {
    WindowRig rig("UT540:KSC420D,fuses=1001");
    rig.Choose("KSC420");
    rig.Trigger("DuplicateChipConfiguration1");
    rig.Settle();
    // Matching takes the chip's burned fuses, so the box reads 01001 and row 0 shows Toggle.
    QCOMPARE(rig.Window().FuseBox().text(), QString("01001"));
    QCOMPARE(rig.Window().Panel().DropDown(0)->currentText(), QString("Toggle"));
    // Cleared so that any box from ShowDevID is the last one recorded.
    rig.dialogs.boxes.clear();
    rig.Trigger("ShowDevID");
    rig.Settle();
    QVERIFY(!rig.Lines().empty());
    // The device ID may be reported as a message line or in a box; either is accepted.
    QVERIFY(rig.Lines().back().find("Device ID") != std::string::npos ||
            (!rig.dialogs.boxes.empty() &&
             rig.dialogs.boxes.back().find("Device ID") != std::string::npos));
  }

  void savingLoadingAndExportingGoThroughTheFileDialogs() {
    WindowRig rig("UT540:KSC420D");
    rig.Choose("KSC420");
    QTest::keyClick(rig.Window().Panel().DropDown(0), Qt::Key_Down);  // Toggle
    const std::filesystem::path chip = rig.Folder() / "chip.ksc";
    // Queued paths answer the next file dialogs in turn.
    rig.dialogs.paths = {chip.string()};
    rig.Trigger("Save1");
    QCOMPARE(rig.dialogs.requests.back().filter, std::string("KSC Files (*.ksc)"));
    QCOMPARE(rig.dialogs.requests.back().suggestedName, std::string("KSC420D.ksc"));
    QVERIFY(rig.HasLine("I File saved successfully"));
    // The saved file ends with the fuse string on its own CRLF line.
    QVERIFY(ReadFile(chip).ends_with("\r\n00001\r\n"));

    // Back to Direct, so loading the file has something to change.
    QTest::keyClick(rig.Window().Panel().DropDown(0), Qt::Key_Up);  // back to Direct
    rig.dialogs.paths = {chip.string()};
    rig.Trigger("Load1");
    rig.Settle();
    QVERIFY(rig.HasLine("I File loaded successfully"));
    QCOMPARE(rig.Window().Panel().DropDown(0)->currentText(), QString("Toggle"));

    const std::filesystem::path order = rig.Folder() / "order.txt";
    rig.dialogs.paths = {order.string()};
    rig.Click("ExportOrderButton");
    QCOMPARE(rig.dialogs.requests.back().suggestedName, std::string("KSC420D.txt"));
    const std::string exported = ReadFile(order);
    // The export holds the part number line, followed by a CRC line, with CRLF line ends.
    QVERIFY(exported.find("Partnumber : KSC420D 00001 ST R\r\nCRC#") != std::string::npos);
    QVERIFY(rig.HasLine("I Order details saved successfully"));

    // With no path queued the dialog counts as cancelled, and no message line is added.
    rig.dialogs.paths.clear();  // a cancelled dialog changes nothing
    const auto lines = rig.Lines().size();
    rig.Trigger("Save1");
    QCOMPARE(rig.Lines().size(), lines);
  }

  void theMessageListKeepsTwentyOneLinesAndCopiesTheSelectedOne() {
    WindowRig rig("UT540:KSC420D");
    MessageListView& list = rig.Window().Messages();
    list.ClearMessages();
    for (int k = 1; k <= 25; ++k) {
      rig.Window().AddMessage("line " + std::to_string(k),
                              k % 2 ? workflows::MessageKind::Info : workflows::MessageKind::Error);
    }
    QCOMPARE(list.count(), 21);
    // Items show a leading space, which CopySelected leaves out of the clipboard text.
    QCOMPARE(list.item(0)->text(), QString(" line 5"));
    QCOMPARE(list.currentRow(), -1);
    list.CopySelected();  // nothing selected: the clipboard stays as it was
    list.setCurrentRow(20);
    list.CopySelected();
    QCOMPARE(QApplication::clipboard()->text(), QString("line 25"));
    rig.Click("ClearButton");
    QCOMPARE(list.count(), 0);
  }

  // The newest line is always in sight, also a line longer than the list is wide.
  void aLongMessageLineStaysInSight() {
    WindowRig rig("UT540:KSC420D");
    MessageListView& list = rig.Window().Messages();
    for (int k = 0; k < 25; ++k) {
      std::string line = "line " + std::to_string(k);
      // Every third line (k % 3 == 2) is lengthened twelve times, so it is far wider than the
      // list.
      for (int word = 0; k % 3 == 2 && word < 12; ++word) line += " of a message that goes on";
      rig.Window().AddMessage(line, workflows::MessageKind::Error);
      QCoreApplication::processEvents();
      // After each line is added, the newest item's rectangle must lie wholly inside the viewport.
      const QRect newest = list.visualItemRect(list.item(list.count() - 1));
      QVERIFY2(list.viewport()->rect().contains(newest), line.c_str());
    }
    QVERIFY(!list.horizontalScrollBar()->isVisible());
  }

  void outdatedToolFirmwareIsQuestionedOnArrival() {
    // This setup gives a tool whose firmware the program reports as outdated.
    WindowRig rig("UT530@0000:KSC420D");
    QVERIFY(rig.HasLine("E USB Dongle firmware is outdated!"));
    QCOMPARE(rig.dialogs.boxes.size(), std::size_t{1});
    QCOMPARE(QString::fromStdString(rig.dialogs.boxes.front()),
             QString("The connected USB Dongle firmware is outdated!\n\nDo you want to update the "
                     "firmware now?"));
    // While the firmware is outdated, programming and chip selection are disabled, and the single
    // box is shown over the main window.
    QVERIFY(!rig.Window().findChild<QPushButton*>("ProgramButton")->isEnabled());
    QVERIFY(!rig.Window().Selection().findChild<QComboBox*>("ComboBox1")->isEnabled());
    QVERIFY(!rig.Window().Selection().findChild<QPushButton*>("KSC420Button")->isEnabled());
    QCOMPARE(rig.dialogs.shownOverTheWindow, std::vector<bool>{true});  // not alone before it
  }

  void anUnsupportedToolIsNamedOverTheWindow() {
    // UT510 is not supported, and every box it raises must be shown over the main window.
    WindowRig rig("UT510:KSC420D");
    QVERIFY(!rig.dialogs.boxes.empty());
    QCOMPARE(rig.dialogs.shownOverTheWindow, std::vector<bool>(rig.dialogs.boxes.size(), true));
  }

  void aToolPulledOutDuringARunIsHandledAfterTheRun() {
    // The setup's unplug fault pulls the tool out during the run. The run must fail, end with the
    // no-device line and disable Read.
    WindowRig rig("UT540:KSC420D,fault=unplug:40");
    rig.Choose("KSC420");
    rig.Click("ProgramButton");
    rig.Settle();
    QVERIFY(!rig.HasLine("I Programming Successful"));
    QCOMPARE(rig.Lines().back(), std::string("E No compatible device(s) connected!"));
    QVERIFY(!rig.Window().findChild<QPushButton*>("ReadButton")->isEnabled());
  }

  void sigtermDuringARunEndsTheRunThenClosesWithTheChipOff() {
    WindowRig rig("UT540:KSC420D");
    rig.Choose("KSC420");
    // The rig's clock calls this on each sleep; SIGTERM is raised on the second one, during the
    // programming run.
    rig.clock.onSleep = [&rig] {
      if (rig.clock.sleeps == 2) std::raise(SIGTERM);
    };
    rig.Click("ProgramButton");
    rig.Settle();
    // More than two sleeps show that the run went on after the signal.
    QVERIFY(rig.clock.sleeps > 2);
    QVERIFY(rig.HasLine("I Programming Successful"));  // the burn was not cut short
    QVERIFY(rig.Window().ShutDownDone());
    QVERIFY(!rig.Window().isVisible());
    QCOMPARE(rig.Tool().ledColour, std::uint8_t{0});
    QVERIFY(!rig.Tool().dutPowered);
    // Shutting down writes the settings file under the rig's data folder.
    QVERIFY(std::filesystem::exists(rig.Folder() / "data" / "Kelvra" / "Otpix" / "Otpix.ini"));
  }

  // However the main window is left, no window of the program stays on the screen to keep it
  // running: the updates window closes with it.
  void leavingTheWindowLeavesNoWindowOpen_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Exit button") << "CloseButton";
    QTest::newRow("File, Exit") << "Exit1";
    // An empty name means the window system's close box.
    QTest::newRow("close box") << "";
  }

  void leavingTheWindowLeavesNoWindowOpen() {
    QFETCH(QString, how);
    WindowRig rig("UT540:KSC420D");
    rig.Choose("KSC420");
    QWidget* updates = nullptr;
    // The updates window is found among the top-level widgets by its title.
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (window->windowTitle() == "Kelvra Web Updates") updates = window;
    }
    QVERIFY(updates != nullptr);
    updates->show();  // as "Updates Available" or the About box opens it
    if (how == "CloseButton") {
      rig.Click("CloseButton");
    } else if (how == "Exit1") {
      rig.Trigger("Exit1");
    } else {
      rig.Window().windowHandle()->close();  // the way the window system's close box goes
    }
    QVERIFY(rig.Window().ShutDownDone());
    // Every top-level widget, the updates window included, must be hidden after shutdown.
    for (const QWidget* window : QApplication::topLevelWidgets()) {
      QVERIFY2(!window->isVisible(), qPrintable(window->windowTitle()));
    }
  }

  void theWindowStartsInTheMiddleOfTheScreen() {
    WindowRig rig("UT540:KSC420D");
    const QRect screen = rig.Window().screen()->availableGeometry();
    // Compares the window's frame centre with the centre of the 1600 by 1200 screen set up in
    // main; at most 2 pixels off in all is allowed.
    const QPoint offset = rig.Window().frameGeometry().center() - screen.center();
    QVERIFY2(offset.manhattanLength() <= 2,
             qPrintable(QString("%1, %2 off the middle").arg(offset.x()).arg(offset.y())));
  }

  // A 22-character part number in its box: whoever copies it by eye reads it from its start.
  void thePartNumberShowsFromItsStart() {
    WindowRig rig("UT540:KSC526");
    rig.Choose("KSC526");
    auto* order = rig.Window().findChild<QLineEdit*>("OrderEdit");
    QVERIFY(order->text().startsWith("KSC526"));
    // Cursor position 0 keeps the start of the part number in view.
    QCOMPARE(order->cursorPosition(), 0);
  }

  // "Updates Available" in the menu bars of both windows reads as its caption, not as a bare
  // picture.
  void updatesAvailableShowsItsCaption() {
    WindowRig rig("UT540:KSC420D");
    const QString caption = "Updates Available";
    for (QMainWindow* window :
         std::initializer_list<QMainWindow*>{&rig.Window(), &rig.Window().Selection()}) {
      window->show();
      QMenuBar* bar = window->menuBar();
      QAction* entry = nullptr;
      for (QAction* action : bar->actions()) {
        if (action->text() == caption) entry = action;
      }
      QVERIFY(entry != nullptr);
      // The bar's width with the entry hidden; showing it must add at least the caption's width.
      const int without = bar->sizeHint().width();
      entry->setVisible(true);  // as the update check shows it
      QVERIFY(bar->sizeHint().width() - without >= bar->fontMetrics().horizontalAdvance(caption));
    }
  }

  void aToolAnotherProgramHoldsIsNamedAndNotUsed() {
    std::unique_ptr<platform::ToolLock> otherProgram;
    // The rig calls this with its run folder, and the lock taken there on "LOCKED1" plays the
    // other program holding the tool.
    WindowRig rig("UT540#LOCKED1:KSC420D", [&otherProgram](const std::filesystem::path& run) {
      std::string why;
      otherProgram = platform::ToolLock::Take(run, "LOCKED1", why);
    });
    QVERIFY(otherProgram != nullptr);
    QVERIFY(rig.HasLine("E Configuration tool 'LOCKED1' is not used: another program is using it"));
    rig.Choose("KSC420");
    QVERIFY(!rig.HasLine("I Programming Successful"));
    // No chip was reached, so the panel stays hidden even after choosing.
    QVERIFY(!rig.Window().Panel().isVisible());  // no chip was reached through the held tool
  }
};

}  // namespace otpix::app::testing

int main(int argc, char** argv) {
  // Set before anything else and replaced below with the same platform plus a screen configuration
  // file.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // The offscreen platform says at every raise and resize that it cannot; nothing to read there.
  static const QtMessageHandler qtHandler = qInstallMessageHandler(nullptr);
  qInstallMessageHandler(
      [](QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (!text.startsWith("This plugin does not support")) qtHandler(type, context, text);
      });
  // A screen larger than the window, so that where the window starts can be seen.
  QTemporaryDir screens;
  QFile config(screens.filePath("screens.json"));
  // A failed open or a write returning -1 stops the run, since window placement tests need this
  // screen.
  if (!config.open(QIODevice::WriteOnly) ||
      config.write(R"({"screens": [{"name": "Desk", "x": 0, "y": 0, "width": 1600,
                    "height": 1200, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})") < 0) {
    qFatal("no screen configuration");
  }
  config.close();
  // Must be set before QApplication is constructed, because the platform and its screens are
  // chosen then.
  qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config.fileName()).toUtf8());
  QApplication application(argc, argv);
  otpix::app::testing::MainWindowTest test;
  // qExec runs each private slot as a test, once per data row for slots with a _data function.
  return QTest::qExec(&test, argc, argv);
}

#include "MainWindowTest.moc"
