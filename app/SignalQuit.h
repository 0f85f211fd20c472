#pragma once

#include <QObject>
#include <functional>
#include <memory>

#include "base/InterruptSignals.h"

class QSocketNotifier;

namespace otpix::app {

// Turns SIGTERM, SIGINT and SIGHUP into a call on the UI thread: the event loop sees the
// signals' socket readable and runs the close request, also while a workflow waits.
class SignalQuit final : public QObject {
  Q_OBJECT
 public:
  explicit SignalQuit(std::function<void()> onSignal);
  ~SignalQuit() override;

  // False when the signals could not be caught (the default actions then stay).
  [[nodiscard]] bool Installed() const { return notifier_ != nullptr; }

 private:
  void Drain();

  std::function<void()> onSignal_;
  base::InterruptSignals signals_{base::InterruptSignals::Repeat::Notify};
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace otpix::app
