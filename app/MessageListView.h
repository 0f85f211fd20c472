#pragma once

#include <QListWidget>

#include "workflows/MessageLog.h"

namespace otpix::app {

// The message list: it shows the lines of the window's MessageLog, information lines green on
// pale green and error lines red on pale red, scrolls to each new line, highlights the line under
// the mouse and offers "Copy Selected" on its context menu.
class MessageListView final : public QListWidget {
  Q_OBJECT
 public:
  explicit MessageListView(QWidget* parent = nullptr);

  void Add(std::string_view text, workflows::MessageKind kind);
  void DeleteLast();
  void ClearMessages();
  // "Copy Selected": the selected line's text on the clipboard; nothing without a selection.
  void CopySelected();

  [[nodiscard]] const workflows::MessageLog& Log() const { return log_; }

 private:
  void ShowContextMenu(const QPoint& position);

  workflows::MessageLog log_;
};

}  // namespace otpix::app
