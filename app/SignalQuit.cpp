#include "app/SignalQuit.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <array>
#include <csignal>

namespace otpix::app {
namespace {

// The write end for the handler; one program has one close path.
int signalSocket[2] = {-1, -1};

constexpr std::array kSignals{SIGTERM, SIGINT, SIGHUP};

extern "C" void OnSignal(int) {
  const char byte = 1;
  // Nothing can be reported from a handler; a full socket already holds a pending request.
  [[maybe_unused]] const auto written = ::write(signalSocket[0], &byte, 1);
}

}  // namespace

SignalQuit::SignalQuit(std::function<void()> onSignal) : onSignal_(std::move(onSignal)) {
  if (signalSocket[0] >= 0) return;  // another instance owns the signals
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, signalSocket) != 0) {
    signalSocket[0] = signalSocket[1] = -1;
    return;
  }
  notifier_ = std::make_unique<QSocketNotifier>(signalSocket[1], QSocketNotifier::Read);
  connect(notifier_.get(), &QSocketNotifier::activated, this, &SignalQuit::Drain);
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int signal : kSignals) ::sigaction(signal, &action, nullptr);
}

SignalQuit::~SignalQuit() {
  if (!notifier_) return;
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  for (const int signal : kSignals) ::sigaction(signal, &action, nullptr);
  notifier_.reset();
  ::close(signalSocket[0]);
  ::close(signalSocket[1]);
  signalSocket[0] = signalSocket[1] = -1;
}

void SignalQuit::Drain() {
  char bytes[16];
  while (::read(signalSocket[1], bytes, sizeof bytes) > 0) {
  }
  onSignal_();
}

}  // namespace otpix::app
