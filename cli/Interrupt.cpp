#include "cli/Interrupt.h"

#include <map>
#include <mutex>
#include <ostream>
#include <thread>

#include "base/InterruptSignals.h"

namespace otpix::cli {
namespace {

struct Waited {
  std::string what;
  std::function<void()> cancel;
};

// What runs now, by the id of its Activity.
struct Activities {
  std::mutex mutex;
  std::map<unsigned, Waited> running;
  unsigned nextId = 0;
};

Activities& Running() {
  static Activities activities;
  return activities;
}

// Cancels what can be cancelled and names what the program waits for, in one line.
std::string OnFirstSignal() {
  Activities& activities = Running();
  const std::lock_guard lock(activities.mutex);
  std::string waited;
  for (const auto& [id, activity] : activities.running) {
    waited += (waited.empty() ? "" : "; ") + activity.what;
    if (activity.cancel) activity.cancel();
  }
  std::string line = "otpix-cli: interrupted (" + base::InterruptSignals::FirstName() + "): ";
  line += waited.empty() ? "ending at the next safe point" : "waiting for " + waited + " to end";
  return line + "; a second signal ends the program at once\n";
}

}  // namespace

struct InterruptWatch::Parts {
  explicit Parts(std::ostream& stream) : err(stream) {}

  // Waits for the first signal or the end of the run.
  void Watch() {
    if (signals.Wait()) err << OnFirstSignal() << std::flush;
  }

  std::ostream& err;
  base::InterruptSignals signals{base::InterruptSignals::Repeat::EndAtOnce};
  std::thread watcher;
};

InterruptWatch::InterruptWatch(std::ostream& err) : parts_(std::make_unique<Parts>(err)) {
  if (!parts_->signals.Installed()) return;
  parts_->watcher = std::thread([parts = parts_.get()] { parts->Watch(); });
}

InterruptWatch::~InterruptWatch() {
  if (parts_->watcher.joinable()) {
    parts_->signals.Wake();  // the watcher sees the end of the run
    parts_->watcher.join();
  }
}

int InterruptWatch::ExitStatus(int runStatus) {
  const int signal = base::InterruptSignals::First();
  return signal == 0 ? runStatus : 128 + signal;
}

bool InterruptRequested() {
  return base::InterruptSignals::First() != 0;
}

Activity::Activity(std::string what, std::function<void()> cancel) {
  Activities& activities = Running();
  const std::lock_guard lock(activities.mutex);
  id_ = activities.nextId++;
  // Begun just after the first signal: ended early all the same.
  if (cancel && InterruptRequested()) cancel();
  activities.running.emplace(id_, Waited{std::move(what), std::move(cancel)});
}

Activity::~Activity() {
  Activities& activities = Running();
  const std::lock_guard lock(activities.mutex);
  activities.running.erase(id_);
}

}  // namespace otpix::cli
