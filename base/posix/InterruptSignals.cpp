#include "base/InterruptSignals.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>

namespace otpix::base {
namespace {

constexpr std::array kSignals{SIGTERM, SIGINT, SIGHUP};

// What the handler reaches: plain atomics, which are safe to use in a handler.
int signalSocket[2] = {-1, -1};  // [0] written by the handler, [1] watched by the program
std::atomic<int> firstSignal{0};
std::atomic<int> signalsCaught{0};
std::atomic<bool> endAtOnce{false};

static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);

extern "C" void OnSignal(int signal) {
  const int savedErrno = errno;
  int none = 0;
  firstSignal.compare_exchange_strong(none, signal);
  if (signalsCaught.fetch_add(1) > 0 && endAtOnce.load()) {
    // The default action is taken as soon as the handler returns: the program ends now.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
  }
  const char byte = 1;
  // Nothing can be reported from a handler; a full socket already holds a pending signal.
  [[maybe_unused]] const auto written = ::write(signalSocket[0], &byte, 1);
  errno = savedErrno;
}

void SetAction(void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int signal : kSignals) ::sigaction(signal, &action, nullptr);
}

}  // namespace

InterruptSignals::InterruptSignals(Repeat repeat) {
  if (signalSocket[0] >= 0) return;  // another object owns the signals
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, signalSocket) != 0) {
    signalSocket[0] = signalSocket[1] = -1;
    return;
  }
  endAtOnce = repeat == Repeat::EndAtOnce;
  SetAction(OnSignal);
  installed_ = true;
}

InterruptSignals::~InterruptSignals() {
  if (!installed_) return;
  SetAction(SIG_DFL);
  ::close(signalSocket[0]);
  ::close(signalSocket[1]);
  signalSocket[0] = signalSocket[1] = -1;
}

int InterruptSignals::Fd() const {
  return installed_ ? signalSocket[1] : -1;
}

void InterruptSignals::Drain() const {
  if (!installed_) return;
  char bytes[16];
  while (::read(signalSocket[1], bytes, sizeof bytes) > 0) {
  }
}

bool InterruptSignals::Wait() const {
  if (!installed_) return false;
  pollfd watched{signalSocket[1], POLLIN, 0};
  while (::poll(&watched, 1, -1) < 0 && errno == EINTR) {
  }
  return First() != 0;
}

void InterruptSignals::Wake() const {
  if (!installed_) return;
  const char byte = 0;
  // A full socket wakes the waiter already.
  [[maybe_unused]] const auto written = ::write(signalSocket[0], &byte, 1);
}

int InterruptSignals::First() {
  return firstSignal.load();
}

std::string InterruptSignals::FirstName() {
  switch (const int signal = First()) {
    case SIGINT:
      return "SIGINT";
    case SIGTERM:
      return "SIGTERM";
    case SIGHUP:
      return "SIGHUP";
    default:
      return "signal " + std::to_string(signal);
  }
}

}  // namespace otpix::base
