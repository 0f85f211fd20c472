#pragma once

#include <string>

namespace otpix::base {

// The requests to end a program caught so that it can end in order: SIGTERM, SIGINT and SIGHUP
// on POSIX systems, Ctrl-C and Ctrl-Break on the Windows console (both told as SIGINT). The
// handler only records the request and wakes the program (on POSIX with one byte to a socket
// pair, both safe in a handler); the program waits for it on a thread of its own, or watches Fd()
// in its event loop, and ends its work where that is safe. One object per program owns the
// signals; the default actions come back when it goes.
class InterruptSignals {
 public:
  // What a signal after the first one does.
  enum class Repeat {
    Notify,     // the same as the first: one more byte on Fd()
    EndAtOnce,  // the signal's default action: the program ends there and then
  };

  explicit InterruptSignals(Repeat repeat);
  ~InterruptSignals();
  InterruptSignals(const InterruptSignals&) = delete;
  InterruptSignals& operator=(const InterruptSignals&) = delete;

  // False when the signals could not be caught (another object owns them, or no socket pair
  // could be made): the default actions then stay.
  [[nodiscard]] bool Installed() const { return installed_; }
  // Waits until a signal has come (true) or Wake() is called (false, unless a signal has come
  // too). Returns at once when not installed.
  [[nodiscard]] bool Wait() const;
  // Ends a Wait() of another thread.
  void Wake() const;
  // POSIX systems only: readable once a signal has come; non-blocking. -1 when not installed.
  [[nodiscard]] int Fd() const;
  // POSIX systems only: empties Fd(), so it becomes readable again only with the next signal.
  void Drain() const;
  // The first signal caught since the program started, 0 when none; any thread may ask.
  [[nodiscard]] static int First();
  // How a person would name what First() tells of: "SIGINT", "SIGTERM", "Ctrl-Break", ...
  [[nodiscard]] static std::string FirstName();

 private:
  bool installed_ = false;
};

}  // namespace otpix::base
