/*
 * Diffs each new listing of device paths against the sorted set kept from the previous call.
 */
#include "platform/windows/ArrivalWatch.h"

#include <algorithm>
#include <iterator>

namespace otpix::platform::windows {

std::optional<ArrivalWatch::Change> ArrivalWatch::Update(const std::vector<std::wstring>& present) {
  std::set<std::wstring> now(present.begin(), present.end());
  Change change;
  // Seen {a,b} and now {b,c}: c is not in seen_, so arrived is true, and a goes to left.
  change.arrived = !std::includes(seen_.begin(), seen_.end(), now.begin(), now.end());
  std::set_difference(seen_.begin(), seen_.end(), now.begin(), now.end(),
                      std::back_inserter(change.left));
  seen_ = std::move(now);
  if (!change.arrived && change.left.empty()) return std::nullopt;
  return change;
}

}  // namespace otpix::platform::windows
