#include "cli/ChipRecord.h"

#include <ctime>
#include <nlohmann/json.hpp>

namespace otpix::cli {
namespace {

using Json = nlohmann::ordered_json;

Json TextOrNull(const std::string& text) {
  return text.empty() ? Json(nullptr) : Json(text);
}

}  // namespace

std::string IsoTime(std::chrono::system_clock::time_point time) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
  std::tm local{};
  localtime_r(&seconds, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%S", &local);
  char zone[8];
  std::strftime(zone, sizeof zone, "%z", &local);  // "+0100": ISO 8601 writes "+01:00"
  const auto milliseconds =
      std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count() % 1000;
  char fraction[8];
  std::snprintf(fraction, sizeof fraction, ".%03d", static_cast<int>(milliseconds));
  const std::string offset(zone);
  return std::string(stamp) + fraction + offset.substr(0, 3) + ":" + offset.substr(3);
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
  return line.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace otpix::cli
