#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

namespace otpix::cli {

// The command line's answer to SIGINT, SIGTERM and SIGHUP. The first one lets the work in
// progress reach its end or its next safe point (a burn is never cut short): no workflow starts
// after it, a question is answered No, a download is cancelled; the run then ends as usual
// (the tool switched off, the log line and the files written) and the exit status says it was
// interrupted. Standard error says what the program waits for. A second signal ends the program
// at once.
class InterruptWatch {
 public:
  // Catches the signals and reports them on err from a thread of its own.
  explicit InterruptWatch(std::ostream& err);
  ~InterruptWatch();
  InterruptWatch(const InterruptWatch&) = delete;
  InterruptWatch& operator=(const InterruptWatch&) = delete;

  // 128 + the first signal's number after an interrupt (130 for SIGINT, 143 for SIGTERM, 129
  // for SIGHUP); otherwise the run's own status.
  [[nodiscard]] static int ExitStatus(int runStatus);

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

// Whether a signal asks the run to end at its next safe point; any thread may ask.
[[nodiscard]] bool InterruptRequested();

// Something an interrupt waits for, named while the object lives ("Program Chip on tool A1");
// cancel, when given, is run on the first signal to end it early (from another thread).
class Activity {
 public:
  explicit Activity(std::string what, std::function<void()> cancel = {});
  ~Activity();
  Activity(const Activity&) = delete;
  Activity& operator=(const Activity&) = delete;

 private:
  unsigned id_;
};

}  // namespace otpix::cli
