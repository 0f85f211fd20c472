/*
 * Shows a MessageLog's lines in a list widget. Add, DeleteLast and ClearMessages change the log
 * and the widget's items together, so row k of the widget stays line k of the log. A private
 * delegate paints each line in the colours of its kind and wraps long lines. The kind is stored on
 * each item under a custom role. The context menu copies the selected line's text, taken from the
 * log.
 */
#include "app/MessageListView.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>

#include "app/QtText.h"

namespace otpix::app {
namespace {

using workflows::MessageKind;

// Holds the line's MessageKind as an int on each item. paint reads it back to choose the colours.
constexpr int kKindRole = Qt::UserRole + 1;

const QColor kInfoText(0x00, 0x80, 0x00);
const QColor kInfoBackground(0xF0, 0xFF, 0xF0);
const QColor kErrorText(0xFF, 0x00, 0x00);
const QColor kErrorBackground(0xFF, 0xF0, 0xF0);
const QColor kSelected(0xD7, 0xEB, 0xFF);
const QColor kMouseOver(0xE9, 0xE9, 0xE9);

constexpr int kTextIndent = 2;
constexpr int kWrap = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;

// Draws a line in the colours of its kind; a selected line keeps its text colour. A line longer
// than the list is wide goes on below, so that no line hides behind a scroll bar.
class LineDelegate final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // The text is measured inside the width less the indent, in a rectangle 65536 pixels tall so
    // that no wrapped text is cut off. The height is never less than one font line. For example, a
    // 300-pixel row gives 298 pixels for the text.
    const int width = std::max(1, option.rect.width() - kTextIndent);
    const QRect text = option.fontMetrics.boundingRect(QRect(0, 0, width, 1 << 16), kWrap,
                                                       index.data(Qt::DisplayRole).toString());
    return {width + kTextIndent, std::max(text.height(), option.fontMetrics.height())};
  }
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    // Any kind other than Error is painted like an information line.
    const bool error = index.data(kKindRole).toInt() == static_cast<int>(MessageKind::Error);
    QColor background = error ? kErrorBackground : kInfoBackground;
    // Selection overrides mouse-over, and mouse-over overrides the colour of the line's kind.
    if (option.state & QStyle::State_Selected) {
      background = kSelected;
    } else if (option.state & QStyle::State_MouseOver) {
      background = kMouseOver;
    }
    painter->fillRect(option.rect, background);
    if (option.state & QStyle::State_HasFocus) {
      painter->setPen(QPen(QColor(0x80, 0x80, 0x80), 1, Qt::DotLine));
      // The dotted rectangle is shrunk by one pixel on the right and bottom, so those edges fall
      // inside the row.
      painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
    }
    painter->setPen(error ? kErrorText : kInfoText);
    painter->setFont(option.font);
    painter->drawText(option.rect.adjusted(kTextIndent, 0, 0, 0), kWrap,
                      index.data(Qt::DisplayRole).toString());
  }
};

}  // namespace

MessageListView::MessageListView(QWidget* parent) : QListWidget(parent) {
  setItemDelegate(new LineDelegate(this));
  setMouseTracking(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setWordWrap(true);
  // Adjust lays the items out again on each resize, so the wrapped heights follow the list's
  // width. With no horizontal bar, long lines wrap instead.
  setResizeMode(QListView::Adjust);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setContextMenuPolicy(Qt::CustomContextMenu);
  setStyleSheet("QListWidget { background: white; }");
  connect(this, &QWidget::customContextMenuRequested, this, &MessageListView::ShowContextMenu);
}

void MessageListView::Add(std::string_view text, workflows::MessageKind kind) {
  // The log returns how many of its oldest lines it dropped. The same number of items leave the
  // top of the widget, so rows and lines stay matched.
  const int removed = log_.Add(text, kind);
  for (int k = 0; k < removed; ++k) delete takeItem(0);
  // The item shows the log's newest stored line, not the text argument.
  auto* item = new QListWidgetItem(ToQt(log_.Lines().back().text));
  item->setData(kKindRole, static_cast<int>(kind));
  addItem(item);
  scrollToItem(item);
}

void MessageListView::DeleteLast() {
  // On an empty list, the log is left alone too, so both stay in step.
  if (count() == 0) return;
  log_.DeleteLast();
  delete takeItem(count() - 1);
}

void MessageListView::ClearMessages() {
  log_.Clear();
  clear();
}

void MessageListView::CopySelected() {
  const int row = currentRow();
  // A current row without a selection copies nothing. The copied text comes from the log, not from
  // the item.
  if (row < 0 || selectedItems().isEmpty()) return;
  QApplication::clipboard()->setText(ToQt(log_.CopyText(row)));
}

void MessageListView::ShowContextMenu(const QPoint& position) {
  QMenu menu(this);
  QAction* copy = menu.addAction("Copy Selected");
  // The item is enabled whenever there are lines. CopySelected itself checks for a selection.
  copy->setEnabled(count() > 0);
  connect(copy, &QAction::triggered, this, &MessageListView::CopySelected);
  // exec blocks until the menu closes. After that, the menu on the stack is destroyed together
  // with its action.
  menu.exec(viewport()->mapToGlobal(position));
}

}  // namespace otpix::app
