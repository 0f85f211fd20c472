/*
 * Turns a ChipRecord into one line of JSON for the traceability log. IsoTime builds the timestamp
 * field, and TextOrNull writes empty texts as null. Ordered JSON keeps the keys in the order
 * written.
 */
#include "cli/ChipRecord.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <nlohmann/json.hpp>

#include "base/LocalTime.h"

namespace otpix::cli {
namespace {

using Json = nlohmann::ordered_json;

// Empty means not known, so the log shows null rather than "".
Json TextOrNull(const std::string& text) {
  return text.empty() ? Json(nullptr) : Json(text);
}

}  // namespace

// Whole seconds come from strftime on the local time; milliseconds and the UTC offset are
// appended. For example, 123 ms and an offset of -19800 s give 330 minutes, printed as
// ".123-05:30".
std::string IsoTime(std::chrono::system_clock::time_point time) {
  const base::LocalTime local = base::LocalTimeAt(std::chrono::system_clock::to_time_t(time));
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%S", &local.fields);
  const auto milliseconds =
      std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count() % 1000;
  // The offset's magnitude is split into hours and minutes, and its sign is written separately.
  const long offsetMinutes = std::labs(local.utcOffsetSeconds) / 60;
  char rest[32];
  std::snprintf(rest, sizeof rest, ".%03d%c%02ld:%02ld", static_cast<int>(milliseconds),
                local.utcOffsetSeconds < 0 ? '-' : '+', offsetMinutes / 60, offsetMinutes % 60);
  return std::string(stamp) + rest;
}

std::string FormatChipRecord(const ChipRecord& record) {
  const Json line = {{"time", IsoTime(record.time)},
                     {"serial", record.serial},
                     {"firmware", TextOrNull(record.firmware)},
                     {"chip", TextOrNull(record.chip)},
                     {"deviceId", TextOrNull(record.deviceId)},
                     {"fuseString", TextOrNull(record.fuseString)},
                     {"icDataBefore", TextOrNull(record.icDataBefore)},
                     {"icDataAfter", TextOrNull(record.icDataAfter)},
                     {"result", workflows::KindName(record.outcome.kind)},
                     {"message", record.outcome.reason},
                     {"durationMs", record.duration.count()}};
  // An indent of -1 gives compact output with no line end. The replace handler writes invalid
  // UTF-8 as U+FFFD instead of throwing.
  return line.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace otpix::cli
