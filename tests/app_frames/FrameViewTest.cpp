/*
 * Drives the frame view of the KSC520 and KSC540 on a simulated UT520 as a person would, through
 * mouse and key choices in its lists, slider drags and pointer events. Each test builds a Bench,
 * which selects the chip in a SimHarness model, builds a FrameView over the editor's frame, then
 * shows and activates it. Values are checked on the widgets and on the editor's panel rows through
 * Shown, and messages through the scripted UI's lines. Program and Read call Mirror themselves, so
 * read texts and read marks are checked after one of them.
 */
#include <QApplication>
#include <QEnterEvent>
#include <QTest>
#include <QToolTip>
#include <algorithm>
#include <memory>

#include "ScriptedUi.h"
#include "SimHarness.h"
#include "app/frames/FrameView.h"
#include "tests/app/PersonInput.h"

namespace otpix::app {
namespace {

using app::testing::ChooseInList;
using app::testing::ListChoice;
using app::testing::PressKey;
using editor::FrameColour;
using families::FrameSlider;
using workflows::testing::ScriptedUi;
using workflows::testing::SimHarness;

// A chip selected on the simulator with its frame shown in a view, as the main window has it.
struct Bench {
  explicit Bench(const char* chip) {
    std::string error;
    sim = std::make_unique<SimHarness>(std::string("UT520:") + chip, ui, error);
    QVERIFY2(error.empty(), error.c_str());
    // The result of ChooseDevice is dropped; the selection is checked instead by the editor having
    // a frame once Settle has let the choice finish.
    static_cast<void>(sim->model->ChooseDevice(chip));
    sim->Settle();
    QVERIFY(sim->model->Editor().Frame() != nullptr);
    view = std::make_unique<FrameView>(*sim->model->Editor().Frame());
    // 900 wide, and as tall as the larger of the minimum and the hinted height so no row is
    // squeezed; the logged size helps read failures of the layout tests.
    view->resize(900, std::max(view->minimumHeight(), view->sizeHint().height()));
    qInfo("frame view %dx%d", view->width(), view->height());
    view->show();
    view->activateWindow();  // the window a person works in
    // Runs the show and activation events before the test touches any widget.
    QCoreApplication::processEvents();
  }
  // Looks up the editor's panel row by its exact title and returns its caption as shown; a title
  // with no row gives a marker text, so a comparison fails with a readable value.
  std::string Shown(const std::string& title) const {
    for (const editor::PanelRow& row : sim->model->Editor().Model().Panel().rows) {
      if (row.title == title) return row.ShownCaption();
    }
    return "(no row " + title + ")";
  }
  // Moves the slider as a drag does: while it is held down only the position changes, and the
  // release hands the final position to the view, which snaps it to a step (40 becomes 50 on the
  // first KSC520 slider).
  void Drag(FrameSlider id, int position) {
    QSlider* slider = view->Slider(id);
    slider->setSliderDown(true);
    slider->setSliderPosition(position);
    slider->setSliderDown(false);
  }
  // The mouse moves onto a slider that does not have the focus.
  void Enter(FrameSlider id) {
    // Local, window and screen positions are all the point (1, 1) in the slider's corner; the
    // tests only need the event to arrive.
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(view->Slider(id), &enter);
  }
  // Settles before the click so no earlier work runs into the programming, and after it so the
  // programming ends before the view mirrors the editor; success is checked through the messages,
  // not the dropped result.
  void Program() {
    sim->Settle();
    static_cast<void>(sim->model->ProgramButtonClick());
    sim->Settle();
    view->Mirror();  // the window does so on the editor's notice
  }
  // Same order as Program; after the read, Mirror brings the chip's values into the view's read
  // texts and marks.
  void Read() {
    sim->Settle();
    static_cast<void>(sim->model->ReadButtonClick());
    sim->Settle();
    view->Mirror();
  }
  // True only when the scripted UI got exactly this line, such as "I:Programming Successful".
  bool Said(const std::string& line) const {
    const auto lines = ui.Lines();
    return std::ranges::find(lines, line) != lines.end();
  }
  // The view keeps each widget's colour as an int in the frameColour property; this reads it back
  // as a FrameColour.
  static FrameColour ColourOf(const QWidget* widget) {
    return static_cast<FrameColour>(widget->property("frameColour").toInt());
  }

  // Member order matters: view goes first, then the harness whose editor frame it shows, then the
  // ui the harness writes to.
  ScriptedUi ui;
  std::unique_ptr<SimHarness> sim;
  std::unique_ptr<FrameView> view;
};

}  // namespace

class FrameViewTest : public QObject {
  Q_OBJECT

 private slots:
  // Starts with External sensitivity, where the note shows, the first slider is disabled and no
  // read area shows; Internal unlocks the sliders, each is dragged and checked against the panel
  // captions, and program and read then compare the marks with the sliders.
  void Ksc520SlidersDropDownsProgramAndReadMarks() {
    Bench bench("KSC520");
    FrameView& view = *bench.view;
    QCOMPARE(view.SensitivityBox()->currentText(), QString("External"));
    QCOMPARE(view.Description()->text(), QString("8 Channels Direct Mode"));
    QVERIFY(view.DisabledNote()->isVisible());
    QVERIFY(!view.Slider(FrameSlider::JvTrackBar1)->isEnabled());
    QVERIFY(!view.IcDataArea()->isVisible());

    // Index 1 of the sensitivity list is Internal, which hides the note and enables the sliders.
    ChooseInList(view.SensitivityBox(), 1, ListChoice::Mouse);
    QVERIFY(!view.DisabledNote()->isVisible());
    QVERIFY(view.Slider(FrameSlider::JvTrackBar1)->isEnabled());
    QCOMPARE(bench.Shown("Ext/Int Sensitivity Selection"), std::string("Internal"));

    bench.Enter(FrameSlider::JvTrackBar1);
    bench.Drag(FrameSlider::JvTrackBar1, 40);  // snaps to B
    QCOMPARE(view.Slider(FrameSlider::JvTrackBar1)->value(), 50);
    QCOMPARE(bench.Shown("CH(7->0) Internal TOUCH Sensitivity"), std::string("B"));
    // Entering another slider and coming back gives the first the focus again, with B as the point
    // the keys step from: Right moves one step to 60, Left back to 50.
    bench.Enter(FrameSlider::JvTrackBar3);
    bench.Enter(FrameSlider::JvTrackBar1);  // step origin B
    QCOMPARE(QApplication::focusWidget(), view.Slider(FrameSlider::JvTrackBar1));
    PressKey(Qt::Key_Right);
    QCOMPARE(view.Slider(FrameSlider::JvTrackBar1)->value(), 60);
    PressKey(Qt::Key_Left);
    QCOMPARE(view.Slider(FrameSlider::JvTrackBar1)->value(), 50);

    ChooseInList(view.T04Box(), 0, ListChoice::Keys);  // "High"
    // With High chosen the CH [8] slider starts at 50; a drag to 20 snaps to 0, which its row
    // shows as Low.
    QCOMPARE(view.Slider(FrameSlider::JvTrackBar2)->value(), 50);
    bench.Drag(FrameSlider::JvTrackBar2, 20);
    QCOMPARE(view.Slider(FrameSlider::JvTrackBar2)->value(), 0);
    QCOMPARE(bench.Shown("CH(8) Internal TOUCH Sensitivity"), std::string("Low"));

    ChooseInList(view.ProxLevelBox(), 1, ListChoice::Mouse);  // "Alternative"
    // Alternative moves the PROX sliders to 80 and 100; drags to 150 and 20 then land on 180 and
    // 0.
    QCOMPARE(view.Slider(FrameSlider::JvTrackBar3)->value(), 80);
    QCOMPARE(view.Slider(FrameSlider::JvTrackBar4)->value(), 100);
    bench.Drag(FrameSlider::JvTrackBar3, 150);
    QCOMPARE(view.Slider(FrameSlider::JvTrackBar3)->value(), 180);
    bench.Drag(FrameSlider::JvTrackBar4, 20);
    QCOMPARE(view.Slider(FrameSlider::JvTrackBar4)->value(), 0);

    // Index 4 of the output mode list shows as Dir-E in the editor and changes the description.
    ChooseInList(view.OutputModeBox(), 4, ListChoice::Keys);
    QCOMPARE(view.Description()->text(), QString("Toggle Channels Min Mode"));
    QCOMPARE(bench.Shown("Output Mode"), std::string("Dir-E"));

    bench.Program();
    QVERIFY(bench.Said("I:Programming Successful"));
    bench.Read();
    // After the read the chip's area shows sensitivity, output mode and PROX level, the level in
    // the ordinary text colour since the chip agrees with the frame.
    QVERIFY(view.IcDataArea()->isVisible());
    QCOMPARE(view.ReadText(0)->text(), QString("Internal"));
    QCOMPARE(view.ReadText(1)->text(), QString("Dir-E"));
    QCOMPARE(view.ReadText(2)->text(), QString("Alternative"));
    QCOMPARE(Bench::ColourOf(view.ReadText(2)), FrameColour::WindowText);
    // Each read mark stands where its slider stands and is highlighted as in agreement.
    for (FrameSlider id : {FrameSlider::JvTrackBar1, FrameSlider::JvTrackBar2,
                           FrameSlider::JvTrackBar3, FrameSlider::JvTrackBar4}) {
      QCOMPARE(view.ReadMark(id)->value(), view.Slider(id)->value());
      QCOMPARE(Bench::ColourOf(view.ReadMark(id)), FrameColour::Highlight);
    }

    // Back to "Default": the frame differs from the chip and the marks say so.
    ChooseInList(view.ProxLevelBox(), 0, ListChoice::Mouse);
    // Read again with the frame back at Default while the chip still holds Alternative, so the
    // level text and the PROX mark turn red.
    bench.Read();
    QCOMPARE(Bench::ColourOf(view.ReadText(2)), FrameColour::Red);
    QCOMPARE(Bench::ColourOf(view.ReadMark(FrameSlider::JvTrackBar3)), FrameColour::Red);

    // A picture of the view is saved only when OTPIX_FRAME_SCREENSHOT names a file.
    if (const QByteArray path = qgetenv("OTPIX_FRAME_SCREENSHOT"); !path.isEmpty()) {
      QVERIFY(view.grab().save(QString::fromLocal8Bit(path)));
    }
  }

  // The red note comes and goes with the sensitivity source; nothing of the frame moves.
  void theFrameStaysInPlaceWhenItsNoteGoes() {
    // Both chips with a frame; the output mode list's geometry is the probe for any shift of the
    // frame.
    for (const char* chip : {"KSC520", "KSC540"}) {
      Bench bench(chip);
      FrameView& view = *bench.view;
      QCoreApplication::processEvents();  // laid out as shown
      QVERIFY(view.DisabledNote()->isVisible());
      // Taken after layout with the note shown, compared once the note is hidden.
      const QRect before = view.OutputModeBox()->geometry();
      ChooseInList(view.SensitivityBox(), 1, ListChoice::Mouse);  // "Internal"
      QCoreApplication::processEvents();
      QVERIFY(!view.DisabledNote()->isVisible());
      QCOMPARE(view.OutputModeBox()->geometry(), before);
    }
  }

  // The letters under a slider, of both its scales, stand apart, also under the narrower read
  // marks.
  void theLettersUnderASliderStandApart() {
    Bench bench("KSC520");
    bench.view->resize(802, bench.view->height());  // as wide as in the main window
    // Programming first gives the read the chip's values, so the read marks appear beside the
    // sliders.
    bench.Program();
    bench.Read();  // the read marks show
    QCoreApplication::processEvents();
    for (FrameSlider id : {FrameSlider::JvTrackBar1, FrameSlider::JvTrackBar2,
                           FrameSlider::JvTrackBar3, FrameSlider::JvTrackBar4}) {
      // Both the slider and its read mark are checked; the letters are the labels of the slider's
      // parent widget.
      for (QSlider* slider : {bench.view->Slider(id), bench.view->ReadMark(id)}) {
        std::vector<const QLabel*> letters;
        for (const QLabel* letter : slider->parentWidget()->findChildren<QLabel*>()) {
          // Hidden labels take no room, so only shown ones are compared.
          if (!letter->isHidden()) letters.push_back(letter);
        }
        for (std::size_t a = 0; a < letters.size(); ++a) {
          for (std::size_t b = a + 1; b < letters.size(); ++b) {
            // Two labels with the same centre are taken as one letter on both scales and skipped;
            // any other pair must not overlap, and a failure names both texts.
            if (letters[a]->geometry().center() == letters[b]->geometry().center()) continue;
            QVERIFY2(!letters[a]->geometry().intersects(letters[b]->geometry()),
                     qPrintable(letters[a]->text() + " and " + letters[b]->text()));
          }
        }
      }
    }
  }

  // The pointer resting on CH [8] tells what the slider waits for; no other slider has a hint.
  void Ksc520ChannelEightAsksForAT04Option() {
    Bench bench("KSC520");
    // CH [8] last: a hint once shown stays a moment.
    for (FrameSlider id : {FrameSlider::JvTrackBar1, FrameSlider::JvTrackBar3,
                           FrameSlider::JvTrackBar4, FrameSlider::JvTrackBar2}) {
      // A tool tip help event at the slider's centre, as when the pointer rests there;
      // QToolTip::text then holds what is shown, empty when the slider has no hint.
      QSlider* slider = bench.view->Slider(id);
      QHelpEvent rest(QEvent::ToolTip, slider->rect().center(),
                      slider->mapToGlobal(slider->rect().center()));
      QApplication::sendEvent(slider, &rest);
      QCOMPARE(QToolTip::text(),
               id == FrameSlider::JvTrackBar2 ? QString("First Choose a T04 Option") : QString());
    }
  }

  // The KSC540 frame has no T04 list and no CH [8] slider, and its steps differ from the KSC520's:
  // a drag to 15 lands on 20, and after Alternative a drag to 20 lands on 30.
  void Ksc540SlidersDropDownsProgramAndReadMarks() {
    Bench bench("KSC540");
    FrameView& view = *bench.view;
    QVERIFY(view.T04Box() == nullptr);
    QVERIFY(view.Slider(FrameSlider::JvTrackBar2) == nullptr);
    QCOMPARE(view.Description()->text(), QString("Direct Mode"));
    ChooseInList(view.SensitivityBox(), 1, ListChoice::Keys);
    bench.Drag(FrameSlider::JvTrackBar1, 15);
    QCOMPARE(view.Slider(FrameSlider::JvTrackBar1)->value(), 20);
    ChooseInList(view.ProxLevelBox(), 1, ListChoice::Mouse);
    bench.Drag(FrameSlider::JvTrackBar3, 20);
    QCOMPARE(view.Slider(FrameSlider::JvTrackBar3)->value(), 30);
    ChooseInList(view.OutputModeBox(), 4, ListChoice::Keys);
    QCOMPARE(view.Description()->text(), QString("Mininum Mode (Toggle)"));
    QCOMPARE(bench.Shown("CH(3->0) Internal PROX Sensitivity"), std::string("Level 3"));

    bench.Program();
    QVERIFY(bench.Said("I:Programming Successful"));
    bench.Read();
    QVERIFY(view.IcDataArea()->isVisible());
    // After program and read the marks stand at the dragged values, and the PROX mark is
    // highlighted as in agreement.
    QCOMPARE(view.ReadMark(FrameSlider::JvTrackBar1)->value(), 20);
    QCOMPARE(view.ReadMark(FrameSlider::JvTrackBar3)->value(), 30);
    QCOMPARE(Bench::ColourOf(view.ReadMark(FrameSlider::JvTrackBar3)), FrameColour::Highlight);
  }
};

}  // namespace otpix::app

// QTEST_MAIN provides main with the application object the widgets need.
QTEST_MAIN(otpix::app::FrameViewTest)
#include "FrameViewTest.moc"
