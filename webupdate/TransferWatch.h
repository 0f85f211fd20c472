#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "webupdate/Ports.h"

namespace otpix::webupdate {

// Watches one transfer's progress on the clock against its limits: a transfer that keeps
// delivering runs as long as it needs, one that stalls or trickles ends.
class TransferWatch {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;

  TransferWatch(const TransferLimits& limits, TimePoint start);

  // `total` bytes have arrived so far.
  void Received(std::uint64_t total, TimePoint now);
  // Why the transfer must end now, or empty while it may go on.
  std::string Fault(TimePoint now);

 private:
  TransferLimits limits_;
  TimePoint start_;
  TimePoint lastData_;
  TimePoint windowStart_;
  std::uint64_t received_ = 0;
  std::uint64_t windowStartBytes_ = 0;
};

}  // namespace otpix::webupdate
