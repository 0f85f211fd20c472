#pragma once

#include <QWidget>
#include <vector>

#include "editor/OptionPanel.h"
#include "workflows/WorkflowUi.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QScrollArea;

namespace otpix::app {

class RowsCanvas;

// The option panel and the IC data panel side by side: per option row the item's title, its
// drop-down and, after a read, a read-only box with the value the chip holds. Both columns
// scroll together so a value box always stands beside its row. The view only mirrors the
// model's panel; a choice the user makes is reported through choiceActivated.
class OptionPanelView final : public QWidget {
  Q_OBJECT
 public:
  explicit OptionPanelView(QWidget* parent = nullptr);

  // Shows the panel: rows are built anew when their number or titles changed (or rebuild is
  // set), then every drop-down shows its captions, its choice and its enabling.
  void Mirror(const editor::OptionPanel& panel, bool rebuild);
  // The value boxes of the last read; none removes them. Boxes differing from the selection
  // stand out: dark orange-red in Simple mode, red in Advanced mode.
  void ShowReadValues(const std::vector<workflows::ReadValueBox>& boxes, bool advancedMode);
  // The chip name and "(" + fuse string + ")" in the options header.
  void SetHeader(const QString& deviceCaption, const QString& selectionLabel);
  // "(" + code + ")" in the IC data header, e.g. "(0000)".
  void SetIcDataCode(const QString& code);
  // The special option frame of a KSC520 or KSC540 covers the header and the rows of the items
  // it edits (the first coveredRows); the other rows follow below it. None puts the plain panel
  // back. The view does not own the frame.
  void SetFrame(QWidget* frame, int coveredRows);

  [[nodiscard]] int RowCount() const { return static_cast<int>(rows_.size()); }
  [[nodiscard]] QComboBox* DropDown(int row) const;
  [[nodiscard]] QLabel* Title(int row) const;
  [[nodiscard]] QLineEdit* ValueBox(int row) const;
  [[nodiscard]] QLabel* IcDataLabel() const { return icDataCode_; }
  [[nodiscard]] QLabel* SelectionLabel() const { return selectionLabel_; }

 signals:
  void choiceActivated(int row, int index);

 private:
  struct Row {
    QLabel* title = nullptr;
    QComboBox* dropDown = nullptr;
    QLineEdit* value = nullptr;
  };

  void Rebuild(const editor::OptionPanel& panel);
  // The row whose drop-down (or its open list) has the keyboard; -1 for none.
  [[nodiscard]] int FocusedRow() const;
  // Takes a widget of an old row out of sight; it is deleted once its signals have returned.
  void Retire(QWidget* widget);
  // Puts the frame over the top and every row, drop-down and value box at its place.
  void PlaceRows();
  [[nodiscard]] int FrameHeight() const;
  void resizeEvent(QResizeEvent* event) override;

  QLabel* deviceLabel_ = nullptr;
  QLabel* selectionLabel_ = nullptr;
  QLabel* icDataCode_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  RowsCanvas* canvas_ = nullptr;
  QWidget* frame_ = nullptr;
  int coveredRows_ = 0;
  std::vector<Row> rows_;
};

}  // namespace otpix::app
