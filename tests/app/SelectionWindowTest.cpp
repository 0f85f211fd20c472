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

#include "app/AboutBox.h"
#include "app/ChipButtonView.h"
#include "app/SelectionWindow.h"
#include "tests/app/SelectionClicks.h"
#include "tests/app/WindowRig.h"

namespace otpix::app::testing {
namespace {

using families::ChipGroup;

constexpr const char* kTool = "UT540:KSC420D";

QComboBox* SearchBox(SelectionWindow& window) {
  return window.findChild<QComboBox*>("ComboBox1");
}

// The offscreen platform gives the mouse to the first window that lies under it: the main window
// goes out of the selection window's way.
void MouseOnlyForTheSelection(WindowRig& rig) {
  rig.Window().move(4000, 4000);
}

// One step of the user: "click:NAME" a chip button, "type:TEXT" into the search box, "key:Enter"
// or "key:Down" in the search box, "pick:ROW" an entry of the open list with the mouse.
void Do(SelectionWindow& window, const QString& step) {
  const QString what = step.section(':', 0, 0);
  const QString value = step.section(':', 1);
  QLineEdit* edit = SearchBox(window)->lineEdit();
  if (what == "click") {
    ClickChipButton(window, value);
  } else if (what == "type") {
    QTest::keyClicks(edit, value);
  } else if (what == "key") {
    QTest::keyClick(edit, value == "Enter" ? Qt::Key_Return : Qt::Key_Down);
  } else if (what == "pick") {
    QAbstractItemView* list = SearchBox(window)->view();
    const QModelIndex entry = list->model()->index(value.toInt(), 0);
    list->scrollTo(entry);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(entry).center());
  } else {
    qFatal("unknown step %s", qPrintable(step));
  }
}

}  // namespace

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
        QCOMPARE(button != nullptr, chip.cell.has_value());  // development buttons have none
        if (button == nullptr) continue;
        const bool shows = chip.shown && chip.group == group.group;
        QVERIFY2(button->isVisible() == shows, qPrintable(button->objectName()));
        QCOMPARE(button->text(), ToQt(chip.caption));
        QCOMPARE(button->pos(),
                 QPoint(9 + 90 * (chip.cell->column - 1), 16 + 85 * (chip.cell->row - 1)));
        QCOMPARE(button->size(), QSize(84, 79));
      }
    }
    QVERIFY(!ChipButtonWidget(window, *families::FindChipButton("KSC630"))->isVisible());
  }

  void aGroupButtonPreviewsItsPanelWhileTheMouseIsOnIt() {
    WindowRig rig(kTool);
    SelectionWindow& window = rig.Window().Selection();
    auto* threeChannels = window.findChild<QWidget*>("CH3Panel");
    MouseOnlyForTheSelection(rig);
    QTest::mouseMove(GroupButton(window, ChipGroup::ThreeChannels));
    QVERIFY(threeChannels->isVisible());
    QTest::mouseMove(window.findChild<QWidget*>("ExitButton"));
    QVERIFY(!threeChannels->isVisible());
    QVERIFY(window.findChild<QWidget*>("CH1Panel")->isVisible());
    QCOMPARE(window.State().Group(), ChipGroup::OneChannel);
  }

  void chipButtonsAndTheSearchBoxChooseTheDevice_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("device");  // empty: nothing chosen
    QTest::newRow("a button") << QStringList{"click:KSC412"} << "KSC412";
    QTest::newRow("a button passing another name") << QStringList{"click:KSC420"} << "KSC420D";
    QTest::newRow("a button of another group") << QStringList{"click:KSC930"} << "KSC930DB";
    QTest::newRow("KSC560/B") << QStringList{"click:KSC560"} << "KSC560";
    QTest::newRow("KSC528 typed") << QStringList{"type:KSC528", "key:Enter"} << "KSC526";
    QTest::newRow("completed") << QStringList{"type:ksc53", "key:Enter"} << "KSC530";
    QTest::newRow("the hidden KSC630") << QStringList{"type:ksc63", "key:Enter"} << "KSC630";
    QTest::newRow("a development button") << QStringList{"type:VXT601", "key:Enter"} << "KSC414";
    QTest::newRow("a name without a button") << QStringList{"type:KSC999", "key:Enter"} << "";
    QTest::newRow("arrow keys only browse") << QStringList{"key:Down", "key:Down"} << "";
    QTest::newRow("picked from the list") << QStringList{"key:Down", "pick:13"} << "KSC526";
  }

  void chipButtonsAndTheSearchBoxChooseTheDevice() {
    QFETCH(QStringList, steps);
    QFETCH(QString, device);
    WindowRig rig(kTool);
    SelectionWindow& window = rig.Window().Selection();
    for (const QString& step : steps) Do(window, step);
    rig.Settle();
    QCOMPARE(ToQt(rig.Window().Model().SelectedFileName()), device);
    QCOMPARE(ToQt(window.State().SelectedFileName()), device);
    if (device.isEmpty()) QVERIFY(window.isVisible());
  }

  void theSearchBoxShowsTheCompletionTheModelMakes() {
    WindowRig rig(kTool);
    QLineEdit* edit = SearchBox(rig.Window().Selection())->lineEdit();
    QAbstractItemView* list = SearchBox(rig.Window().Selection())->view();
    QTest::keyClicks(edit, "k");
    QVERIFY(list->isVisible());      // typing opens the list
    QTest::keyClicks(list, "sc53");  // the open list holds the keyboard; the edit takes the keys
    QCOMPARE(edit->text(), QString("KSC530"));
    QCOMPARE(edit->selectedText(), QString("0"));
    QCOMPARE(edit->cursorPosition(), 5);  // typing on overwrites the rest
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(edit->text(), QString("KSC53"));  // no completion after Backspace
    QVERIFY(!edit->hasSelectedText());
    QTest::keyClick(edit, Qt::Key_Down);
    QCOMPARE(edit->text(), QString("KSC410"));
    QCOMPARE(list->currentIndex().row(), 0);
  }

  void withoutAUsableToolChipsAndSearchBoxAreDisabledTogether_data() {
    QTest::addColumn<QString>("setup");
    QTest::addColumn<bool>("firmwareMinimums");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<bool>("choice");
    const QColor red(0xFF, 0, 0);
    const QColor green(0, 0x80, 0);
    QTest::newRow("a tool") << kTool << true << "Compatible device(s) detected" << green << true;
    QTest::newRow("no tool") << "" << true << "No compatible device(s) connected!" << red << false;
    QTest::newRow("firmware not checked")
        << kTool << false << "Error checking firmware!" << red << false;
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
      const QString look = choice ? "" : "Disabled";
      QCOMPARE(button->PictureShown(), "Chip" + ToQt(button->Button().picture) + look);
    }
    for (const families::ChipGroupRow& group : families::ChipGroups()) {
      QVERIFY(GroupButton(window, group.group)->isEnabled());
    }
    QVERIFY(window.findChild<QAction*>("SelectExit1")->isEnabled());

    ClickChipButton(window, "KSC412");
    QTest::keyClicks(SearchBox(window)->lineEdit(), "420SAA");
    QTest::keyClick(SearchBox(window)->lineEdit(), Qt::Key_Return);
    rig.Settle();
    QCOMPARE(rig.Window().Model().SelectedFileName().empty(), !choice);

    QTest::mouseClick(window.findChild<QPushButton*>("ExitButton"), Qt::LeftButton);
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
      QTest::mouseClick(GroupButton(window, button->Button().group), Qt::LeftButton);
      QTest::mouseMove(button);
      QCOMPARE(button->PictureShown(), "Chip" + QString(c.button) + "Hot");
    }
    QTest::mouseMove(window.findChild<QWidget*>("ExitButton"));
    QCOMPARE(window.findChild<ChipButtonView*>("KSC412Button")->PictureShown(),
             QString("ChipKSC412"));
  }

  void theFirmwareUpdateButtonStartsTheUpdater() {
    WindowRig current(kTool);
    QVERIFY(!current.Window().Selection().findChild<QPushButton*>("UpdateButton")->isEnabled());

    WindowRig outdated("UT530@0000:KSC420D");  // the offer to update now is answered No
    auto* update = outdated.Window().Selection().findChild<QPushButton*>("UpdateButton");
    QVERIFY(update->isEnabled());
    QTest::mouseClick(update, Qt::LeftButton);
    QCOMPARE(outdated.StartedPrograms().size(), std::size_t{1});
    QVERIFY(QString::fromStdString(outdated.StartedPrograms().front()).endsWith("Kelvra Reflash"));
    QVERIFY(outdated.HasLine("I Attempting to update firmware..."));
  }

  void theBannerOpensTheAboutBox() {
    WindowRig rig(kTool);
    QWidget* opened = nullptr;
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
    QTest::keyClicks(SearchBox(window)->lineEdit(), "ksc93");
    QTest::keyClick(SearchBox(window)->lineEdit(), Qt::Key_Return);
    rig.Settle();
    window.hide();  // whether or not the selection asked for the window again
    rig.Trigger("Selectdevice1");
    rig.Settle();
    QVERIFY(window.isVisible());
    QVERIFY(GroupButton(window, ChipGroup::TwoChannels)->isChecked());
    QVERIFY(window.findChild<QWidget*>("CH2Panel")->isVisible());
    QVERIFY(!window.findChild<QWidget*>("CH1Panel")->isVisible());
    QCOMPARE(SearchBox(window)->lineEdit()->text(), QString("KSC930"));
    QCOMPARE(window.State().SelectedFileName(), std::string("KSC930DB"));
  }
};

}  // namespace otpix::app::testing

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  otpix::app::testing::SelectionWindowTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "SelectionWindowTest.moc"
