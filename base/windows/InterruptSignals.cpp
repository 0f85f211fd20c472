#include "base/InterruptSignals.h"

#include <windows.h>

#include <atomic>
#include <condition_variable>
#include <csignal>
#include <mutex>

namespace otpix::base {
namespace {

// Windows runs a console control handler on a thread of its own, so it may lock and notify.
struct Requests {
  std::mutex mutex;
  std::condition_variable changed;
  bool woken = false;
  std::atomic<bool> endAtOnce{false};
  bool owned = false;
};

Requests& Shared() {
  static Requests requests;
  return requests;
}

constexpr long kNone = -1;
std::atomic<long> firstEvent{kNone};  // CTRL_C_EVENT or CTRL_BREAK_EVENT

BOOL WINAPI OnConsoleEvent(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;  // the default action
  Requests& requests = Shared();
  long none = kNone;
  // A second one ends the program there and then: the default action.
  if (!firstEvent.compare_exchange_strong(none, static_cast<long>(event)) && requests.endAtOnce)
    return FALSE;
  {
    const std::lock_guard lock(requests.mutex);  // no waiter misses the news between test and wait
  }
  requests.changed.notify_all();
  return TRUE;
}

}  // namespace

InterruptSignals::InterruptSignals(Repeat repeat) {
  Requests& requests = Shared();
  const std::lock_guard lock(requests.mutex);
  if (requests.owned) return;  // another object owns the signals
  requests.endAtOnce = repeat == Repeat::EndAtOnce;
  requests.woken = false;
  if (!SetConsoleCtrlHandler(OnConsoleEvent, TRUE)) return;
  requests.owned = installed_ = true;
}

InterruptSignals::~InterruptSignals() {
  if (!installed_) return;
  SetConsoleCtrlHandler(OnConsoleEvent, FALSE);
  const std::lock_guard lock(Shared().mutex);
  Shared().owned = false;
}

bool InterruptSignals::Wait() const {
  if (!installed_) return false;
  Requests& requests = Shared();
  std::unique_lock lock(requests.mutex);
  requests.changed.wait(lock, [&] { return First() != 0 || requests.woken; });
  return First() != 0;
}

void InterruptSignals::Wake() const {
  if (!installed_) return;
  Requests& requests = Shared();
  {
    const std::lock_guard lock(requests.mutex);
    requests.woken = true;
  }
  requests.changed.notify_all();
}

int InterruptSignals::First() {
  return firstEvent.load() == kNone ? 0 : SIGINT;
}

std::string InterruptSignals::FirstName() {
  switch (firstEvent.load()) {
    case CTRL_C_EVENT:
      return "Ctrl-C";
    case CTRL_BREAK_EVENT:
      return "Ctrl-Break";
    default:
      return "signal 0";
  }
}

}  // namespace otpix::base
