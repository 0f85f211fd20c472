// The device selection window driven as a user drives it, on the simulator, under Qt's offscreen
// platform.
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "app/AboutBox.h"
#include "app/ChipButtonView.h"
#include "app/OptionPanelView.h"
#include "app/SelectionWindow.h"
#include "tests/app/PersonInput.h"
#include "tests/app/SelectionClicks.h"
#include "tests/app/WindowRig.h"

namespace otpix::app::testing {
namespace {

using families::ChipGroup;

// Setup given to most rigs; the "a tool" row of the firmware data treats it as a usable tool with
// a green status, so the other tests start with chips and search box enabled.
constexpr const char* kTool = "UT540:KSC420D";

// Found by object name; a renamed box yields null, which every caller dereferences.
QComboBox* SearchBox(SelectionWindow& window) {
  return window.findChild<QComboBox*>("ComboBox1");
}

// The offscreen platform gives the mouse to the first window that lies under it: the main window
// goes out of the selection window's way.
void MouseOnlyForTheSelection(WindowRig& rig) {
  // Coordinates far beyond any window of the test put the main window out from under every point
  // the mouse is moved to.
  rig.Window().move(4000, 4000);
}

// A click in the search box gives it the keyboard.
void ClickSearchBox(SelectionWindow& window) {
  // The click goes to the editable line inside the drop-down rather than to the drop-down itself.
  QTest::mouseClick(SearchBox(window)->lineEdit(), Qt::LeftButton);
}

// Only the four names used by the data rows; qFatal aborts the test, so the function needs no
// return after it.
int KeyNamed(const QString& name) {
  if (name == "Enter") return Qt::Key_Return;
  if (name == "Backspace") return Qt::Key_Backspace;
  if (name == "Up") return Qt::Key_Up;
  if (name == "Down") return Qt::Key_Down;
  qFatal("unknown key %s", qPrintable(name));
}

// One step of the user: "click:NAME" a chip button, "focus" a click in the search box,
// "type:TEXT" and "key:NAME" (Enter, Backspace, Up, Down) to the widget that has the keyboard,
// "pick:ROW" an entry of the open list with the mouse.
void Do(SelectionWindow& window, const QString& step) {
  // Text before the first colon; a step without a colon, such as "focus", is all "what".
  const QString what = step.section(':', 0, 0);
  // Everything after the first colon, further colons included, so "type:ksc53" gives "ksc53" and
  // "focus" gives an empty value.
  const QString value = step.section(':', 1);
  if (what == "click") {
    ClickChipButton(window, value);
  } else if (what == "focus") {
    ClickSearchBox(window);
  } else if (what == "type") {
    TypeText(value);
  } else if (what == "key") {
    PressKey(KeyNamed(value));
  } else if (what == "pick") {
    // Unlike ChooseInList this does not open the list: the step relies on an earlier step having
    // opened it, as "key:Down" does in the "picked from the list" row.
    QAbstractItemView* list = SearchBox(window)->view();
    // A value that is not a number converts to row 0.
    const QModelIndex entry = list->model()->index(value.toInt(), 0);
    list->scrollTo(entry);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(entry).center());
  } else {
    qFatal("unknown step %s", qPrintable(step));
  }
}

}  // namespace

// Each slot builds its own WindowRig, so no window or choice carries over from one test to the
// next.
class SelectionWindowTest final : public QObject {
  Q_OBJECT

 private slots:
  void eachGroupShowsItsChipsInTheGrid() {
    WindowRig rig(kTool);
    SelectionWindow& window = rig.Window().Selection();
    QVERIFY(GroupButton(window, ChipGroup::OneChannel)->isChecked());  // as the program starts
    for (const families::ChipGroupRow& group : families::ChipGroups()) {
      QTest::mouseClick(GroupButton(window, group.group), Qt::LeftButton);
      QCOMPARE(window.State().Group(), group.group);
      for (const families::ChipButton& chip : families::ChipButtons()) {
        QPushButton* button = ChipButtonWidget(window, chip);
        // A chip button has a widget exactly when it has a grid cell.
        QCOMPARE(button != nullptr, chip.cell.has_value());  // development buttons have none
        if (button == nullptr) continue;
        const bool shows = chip.shown && chip.group == group.group;
        QVERIFY2(button->isVisible() == shows, qPrintable(button->objectName()));
        QCOMPARE(button->text(), ToQt(chip.caption));
        // Cells are counted from 1 on a pitch of 90 by 85 pixels: column 2, row 3 lies at 9 + 90,
        // 16 + 170, that is (99, 186); with 84 by 79 buttons this leaves 6 pixels between
        // neighbours.
        QCOMPARE(button->pos(),
                 QPoint(9 + 90 * (chip.cell->column - 1), 16 + 85 * (chip.cell->row - 1)));
        QCOMPARE(button->size(), QSize(84, 79));
      }
    }
    // KSC630 has a widget but stays hidden in every group; the "the hidden KSC630" row shows it
    // can still be reached by typing.
    QVERIFY(!ChipButtonWidget(window, *families::FindChipButton("KSC630"))->isVisible());
  }

  void aGroupButtonPreviewsItsPanelWhileTheMouseIsOnIt() {
    WindowRig rig(kTool);
    SelectionWindow& window = rig.Window().Selection();
    auto* threeChannels = window.findChild<QWidget*>("CH3Panel");
    MouseOnlyForTheSelection(rig);
    // Hovering only previews: the panel shows while the mouse is on the group button, and moving
    // away brings back the checked group's panel without changing the group in the window's state.
    QTest::mouseMove(GroupButton(window, ChipGroup::ThreeChannels));
    QVERIFY(threeChannels->isVisible());
    QTest::mouseMove(window.findChild<QWidget*>("ExitButton"));
    QVERIFY(!threeChannels->isVisible());
    QVERIFY(window.findChild<QWidget*>("CH1Panel")->isVisible());
    QCOMPARE(window.State().Group(), ChipGroup::OneChannel);
  }

  void chipButtonsAndTheSearchBoxChooseTheDevice_data() {
    QTest::addColumn<QStringList>("steps");
    // The expected file name can differ from the name clicked or typed: "KSC420" gives "KSC420D",
    // "KSC528" typed gives "KSC526".
    QTest::addColumn<QString>("device");  // empty: nothing chosen
    QTest::newRow("a button") << QStringList{"click:KSC412"} << "KSC412";
    QTest::newRow("a button passing another name") << QStringList{"click:KSC420"} << "KSC420D";
    QTest::newRow("a button of another group") << QStringList{"click:KSC930"} << "KSC930DB";
    QTest::newRow("KSC560/B") << QStringList{"click:KSC560"} << "KSC560";
    QTest::newRow("KSC528 typed") << QStringList{"focus", "type:KSC528", "key:Enter"} << "KSC526";
    QTest::newRow("completed") << QStringList{"focus", "type:ksc53", "key:Enter"} << "KSC530";
    QTest::newRow("the hidden KSC630")
        << QStringList{"focus", "type:ksc63", "key:Enter"} << "KSC630";
    QTest::newRow("a development button")
        << QStringList{"focus", "type:VXT601", "key:Enter"} << "KSC414";
    QTest::newRow("a name without a button")
        << QStringList{"focus", "type:KSC999", "key:Enter"} << "";
    // Browsing with the arrow keys fills the box but chooses nothing until Enter.
    QTest::newRow("arrow keys only browse") << QStringList{"focus", "key:Down", "key:Down"} << "";
    QTest::newRow("browsed, then Enter")
        << QStringList{"focus", "key:Down", "key:Down", "key:Enter"} << "KSC412";
    // Down opens the list; row 13 is then clicked with the mouse.
    QTest::newRow("picked from the list")
        << QStringList{"focus", "key:Down", "pick:13"} << "KSC526";
  }

  void chipButtonsAndTheSearchBoxChooseTheDevice() {
    QFETCH(QStringList, steps);
    QFETCH(QString, device);
    WindowRig rig(kTool);
    SelectionWindow& window = rig.Window().Selection();
    for (const QString& step : steps) Do(window, step);
    // Both model and window state are read only after the rig has settled.
    rig.Settle();
    QCOMPARE(ToQt(rig.Window().Model().SelectedFileName()), device);
    QCOMPARE(ToQt(window.State().SelectedFileName()), device);
    // With nothing chosen the selection window must still be on the screen.
    if (device.isEmpty()) QVERIFY(window.isVisible());
  }

  void theSearchBoxShowsTheCompletionTheModelMakes() {
    WindowRig rig(kTool);
    SelectionWindow& window = rig.Window().Selection();
    QLineEdit* edit = SearchBox(window)->lineEdit();
    QAbstractItemView* list = SearchBox(window)->view();
    ClickSearchBox(window);
    TypeText("k");
    QVERIFY(list->isVisible());  // typing opens the list
    // "k" then "sc53" is completed to "KSC530" with the appended "0" selected and the cursor after
    // the five typed characters, so the next character replaces the completion.
    TypeText("sc53");            // the open list holds the keyboard; typing goes on in the box
    QCOMPARE(edit->text(), QString("KSC530"));
    QCOMPARE(edit->selectedText(), QString("0"));
    QCOMPARE(edit->cursorPosition(), 5);  // typing on overwrites the rest
    PressKey(Qt::Key_Escape);
    QVERIFY(!list->isVisible());
    // A second Escape with the list already closed must not open it again or do anything else
    // visible.
    PressKey(Qt::Key_Escape);
    QVERIFY(!list->isVisible());  // Escape only ever closes it
    // Removing the selected completion leaves exactly what was typed, and no new completion is
    // offered.
    PressKey(Qt::Key_Backspace);
    QCOMPARE(edit->text(), QString("KSC53"));  // no completion after Backspace
    QVERIFY(!edit->hasSelectedText());
    PressKey(Qt::Key_Backspace, 2);
    QCOMPARE(edit->text(), QString("KSC"));
    // From "KSC" the first Down opens the list at row 0, whose entry is written into the box; Down
    // and Up then step through the rows.
    PressKey(Qt::Key_Down);
    QVERIFY(list->isVisible());  // the arrow keys open the list and browse it
    QCOMPARE(edit->text(), QString("KSC410"));
    QCOMPARE(list->currentIndex().row(), 0);
    PressKey(Qt::Key_Down);
    QCOMPARE(edit->text(), QString("KSC412"));
    PressKey(Qt::Key_Up);
    QCOMPARE(edit->text(), QString("KSC410"));
  }

  void withoutAUsableToolChipsAndSearchBoxAreDisabledTogether_data() {
    QTest::addColumn<QString>("setup");
    QTest::addColumn<bool>("firmwareMinimums");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<bool>("choice");
    // Colours compared against the status line's WindowText role: full red, and green at 0x80.
    const QColor red(0xFF, 0, 0);
    const QColor green(0, 0x80, 0);
    QTest::newRow("a tool") << kTool << true << "Compatible device(s) detected" << green << true;
    QTest::newRow("no tool") << "" << true << "No compatible device(s) connected!" << red << false;
    QTest::newRow("firmware not checked")
        << kTool << false << "Error checking firmware!" << red << false;
    // Per the row label, the firmware is outdated: the status still reads as detected and green,
    // yet choosing stays disabled.
    QTest::newRow("outdated firmware")
        << "UT530@0000:KSC420D" << true << "Compatible device(s) detected" << green << false;
  }

  void withoutAUsableToolChipsAndSearchBoxAreDisabledTogether() {
    QFETCH(QString, setup);
    QFETCH(bool, firmwareMinimums);
    QFETCH(QString, status);
    QFETCH(QColor, colour);
    QFETCH(bool, choice);
    WindowRig rig(setup.toStdString(), {}, firmwareMinimums);
    SelectionWindow& window = rig.Window().Selection();
    auto* line = window.findChild<QLabel*>("StatusPanel");
    QCOMPARE(line->text(), status);
    QCOMPARE(line->palette().color(QPalette::WindowText), colour);

    QCOMPARE(SearchBox(window)->isEnabled(), choice);
    for (const auto* button : window.findChildren<ChipButtonView*>()) {
      QVERIFY2(button->isEnabled() == choice, qPrintable(button->objectName()));
      // Picture names are built from the button's picture: an enabled KSC412 shows "ChipKSC412", a
      // disabled one "ChipKSC412Disabled".
      const QString look = choice ? "" : "Disabled";
      QCOMPARE(button->PictureShown(), "Chip" + ToQt(button->Button().picture) + look);
    }
    // Group buttons stay enabled in every row, so groups can be browsed even when nothing can be
    // chosen.
    for (const families::ChipGroupRow& group : families::ChipGroups()) {
      QVERIFY(GroupButton(window, group.group)->isEnabled());
    }
    QVERIFY(window.findChild<QAction*>("SelectExit1")->isEnabled());

    ClickSearchBox(window);
    // A disabled search box does not take the keyboard on a click.
    QCOMPARE(QApplication::focusWidget() == SearchBox(window), choice);  // none to type into
    ClickChipButton(window, "KSC412");
    rig.Settle();
    // A click on a disabled chip button chooses no device.
    QCOMPARE(rig.Window().Model().SelectedFileName().empty(), !choice);

    QTest::mouseClick(window.findChild<QPushButton*>("ExitButton"), Qt::LeftButton);
    // Exit works in every row, usable tool or not.
    QVERIFY(rig.Window().ShutDownDone());
  }

  void theMouseOnAChipButtonShowsItsHotPictureAndItsHint() {
    WindowRig rig(kTool);
    SelectionWindow& window = rig.Window().Selection();
    MouseOnlyForTheSelection(rig);
    const struct {
      const char* button;
      const char* hint;
    } cases[] = {
        {"KSC420C",
         "<b>KSC420C (Tarno)</b><br>Connect an KSC420C (Tarno) Device and click to open"},
        {"KSC526", "<b>KSC526 / KSC528</b><br>Connect an KSC526 / KSC528 Device and click to open"},
        {"KSC560", "<b>KSC560</b><br>Connect an KSC560 Device and click to open"},
        {"KSC412", "<b>KSC412</b><br>Connect an KSC412 Device and click to open"},
    };
    for (const auto& c : cases) {
      auto* button = window.findChild<ChipButtonView*>(QString(c.button) + "Button");
      QCOMPARE(button->toolTip(), QString(c.hint));
      // The button's group is brought to the front first, since a button of another group is
      // hidden and cannot be hovered.
      QTest::mouseClick(GroupButton(window, button->Button().group), Qt::LeftButton);
      QTest::mouseMove(button);
      // Hovering swaps in the "Hot" picture; moving to the exit button below restores the plain
      // one.
      QCOMPARE(button->PictureShown(), "Chip" + QString(c.button) + "Hot");
    }
    QTest::mouseMove(window.findChild<QWidget*>("ExitButton"));
    QCOMPARE(window.findChild<ChipButtonView*>("KSC412Button")->PictureShown(),
             QString("ChipKSC412"));
  }

  void theFirmwareUpdateButtonStartsTheUpdater() {
    WindowRig current(kTool);
    QVERIFY(!current.Window().Selection().findChild<QPushButton*>("UpdateButton")->isEnabled());

    // The offer to update is answered No by the scripted dialogs' default for Yes/No boxes, so the
    // window comes up without starting anything.
    WindowRig outdated("UT530@0000:KSC420D");  // the offer to update now is answered No
    auto* update = outdated.Window().Selection().findChild<QPushButton*>("UpdateButton");
    QVERIFY(update->isEnabled());
    QTest::mouseClick(update, Qt::LeftButton);
    // Exactly one program is started by the click, and the log records the attempt.
    QCOMPARE(outdated.StartedPrograms().size(), std::size_t{1});
    QVERIFY(QString::fromStdString(outdated.StartedPrograms().front()).endsWith("Kelvra Reflash"));
    QVERIFY(outdated.HasLine("I Attempting to update firmware..."));
  }

  // The window has no close box; a close the window system offers anyway never leaves an empty
  // main window behind: before the first chip the choice stays open, later it goes back to the
  // chip shown.
  void closingTheWindowGoesBackOnlyToAChip() {
    WindowRig rig(kTool);
    SelectionWindow& window = rig.Window().Selection();
    QVERIFY(!window.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    // Before any chip is chosen a close from the window system is ignored and the window stays up.
    window.windowHandle()->close();
    QVERIFY(window.isVisible());
    ClickChipButton(window, "KSC412");
    rig.Settle();
    // The action reopens the selection over the chosen chip; a close now hides it and leaves the
    // panel of KSC412 showing.
    rig.Trigger("Selectdevice1");
    rig.Settle();
    QVERIFY(window.isVisible());
    window.windowHandle()->close();
    QVERIFY(!window.isVisible());
    QVERIFY(rig.Window().Panel().isVisible());
    QCOMPARE(ToQt(rig.Window().Model().SelectedFileName()), QString("KSC412"));
  }

  void theBannerOpensTheAboutBox() {
    WindowRig rig(kTool);
    QWidget* opened = nullptr;
    // A zero-delay timer fires once the About box's modal loop is running inside the click,
    // records the modal widget and closes it so the click returns; with no modal widget, opened
    // stays null and the check fails.
    QTimer::singleShot(0, [&opened] {
      opened = QApplication::activeModalWidget();
      if (opened != nullptr) opened->close();
    });
    QTest::mouseClick(rig.Window().Selection().findChild<QWidget*>("BannerPicture"),
                      Qt::LeftButton);
    QVERIFY(dynamic_cast<AboutBox*>(opened) != nullptr);
  }

  void theWindowComesBackWithItsGroupSearchTextAndChoice() {
    WindowRig rig(kTool);
    SelectionWindow& window = rig.Window().Selection();
    QTest::mouseClick(GroupButton(window, ChipGroup::TwoChannels), Qt::LeftButton);
    ClickSearchBox(window);
    TypeText("ksc93");
    PressKey(Qt::Key_Return);
    rig.Settle();
    // Hidden by hand so that it is the action that brings the window back, whatever the Enter did
    // to it.
    window.hide();  // whether or not the selection asked for the window again
    rig.Trigger("Selectdevice1");
    rig.Settle();
    QVERIFY(window.isVisible());
    QVERIFY(GroupButton(window, ChipGroup::TwoChannels)->isChecked());
    QVERIFY(window.findChild<QWidget*>("CH2Panel")->isVisible());
    QVERIFY(!window.findChild<QWidget*>("CH1Panel")->isVisible());
    // The box shows the completed text, while the choice kept is the file name that text maps to.
    QCOMPARE(SearchBox(window)->lineEdit()->text(), QString("KSC930"));
    QCOMPARE(window.State().SelectedFileName(), std::string("KSC930DB"));
  }
};

}  // namespace otpix::app::testing

int main(int argc, char** argv) {
  // Must be set before QApplication is constructed, since the platform is chosen then.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  otpix::app::testing::SelectionWindowTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "SelectionWindowTest.moc"
