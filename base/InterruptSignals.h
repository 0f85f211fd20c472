#pragma once

namespace otpix::base {

// SIGTERM, SIGINT and SIGHUP caught so that a program can end in order: the handler only records
// the signal and writes one byte to a socket pair (both safe in a handler); the program watches
// Fd() and ends its work where that is safe. One object per program owns the signals; the
// default actions come back when it goes.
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
  // Readable once a signal has come; non-blocking. -1 when not installed.
  [[nodiscard]] int Fd() const;
  // Empties Fd(), so it becomes readable again only with the next signal.
  void Drain() const;
  // The first signal caught since the program started, 0 when none; any thread may ask.
  [[nodiscard]] static int First();

 private:
  bool installed_ = false;
};

}  // namespace otpix::base
