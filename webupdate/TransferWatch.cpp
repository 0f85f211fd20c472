/*
 * Checks one transfer against three limits, in order: the time since data last arrived, the total
 * time, and the byte rate over a window that restarts each time it is passed. Received records the
 * running total and the time of the latest data, and Fault reads both.
 */
#include "webupdate/TransferWatch.h"

namespace otpix::webupdate {
namespace {

std::string Seconds(std::chrono::milliseconds duration) {
  // Whole seconds, truncated: 1500 ms reads "1 s".
  return std::to_string(duration.count() / 1000) + " s";
}

}  // namespace

TransferWatch::TransferWatch(const TransferLimits& limits, TimePoint start)
    : limits_(limits), start_(start), lastData_(start), windowStart_(start) {}

void TransferWatch::Received(std::uint64_t total, TimePoint now) {
  received_ = total;
  lastData_ = now;
}

std::string TransferWatch::Fault(TimePoint now) {
  if (now - lastData_ >= limits_.inactivity) {
    return "No data arrived for " + Seconds(limits_.inactivity) + ".";
  }
  // An overall limit of zero or less means the total time is not limited.
  if (limits_.overall.count() > 0 && now - start_ >= limits_.overall) {
    return "The transfer was not done within " + Seconds(limits_.overall) + ".";
  }
  const auto windowElapsed = now - windowStart_;
  if (limits_.minimumRate > 0 && limits_.rateWindow.count() > 0 &&
      windowElapsed >= limits_.rateWindow) {
    const auto windowMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(windowElapsed).count();
    // E.g. a minimum of 1000 bytes a second over 5000 ms needs 5000 bytes since the window began.
    const std::uint64_t needed = limits_.minimumRate * static_cast<std::uint64_t>(windowMs) / 1000;
    if (received_ - windowStartBytes_ < needed) {
      return "Less than " + std::to_string(limits_.minimumRate) + " bytes a second arrived for " +
             Seconds(limits_.rateWindow) + ".";
    }
    // A window that was met restarts here, so each window is judged only on the bytes that arrived
    // within it.
    windowStart_ = now;
    windowStartBytes_ = received_;
  }
  return {};
}

}  // namespace otpix::webupdate
