/*
 * Drains the caught signals' readable end in the event loop's thread, then calls the given handler
 * once per wake.
 */
#include "app/SignalQuit.h"

#include <QSocketNotifier>

namespace otpix::app {

SignalQuit::SignalQuit(std::function<void()> onSignal) : onSignal_(std::move(onSignal)) {
  // With no caught signals no notifier exists, so Installed() reports false.
  if (!signals_.Installed()) return;
  notifier_ = std::make_unique<QSocketNotifier>(signals_.Fd(), QSocketNotifier::Read);
  connect(notifier_.get(), &QSocketNotifier::activated, this, &SignalQuit::Drain);
}

SignalQuit::~SignalQuit() = default;

void SignalQuit::Drain() {
  signals_.Drain();
  onSignal_();
}

}  // namespace otpix::app
