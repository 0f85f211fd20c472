#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "cli/ChipRecord.h"
#include "tests/support/TestFiles.h"

namespace otpix::cli {
namespace {

// The time zone of the test's process for as long as the object lives.
class TimeZone {
 public:
  explicit TimeZone(const char* zone) {
    if (const char* before = std::getenv("TZ")) before_ = before;
    Set(zone);
  }
  ~TimeZone() { Set(before_.c_str()); }
  TimeZone(const TimeZone&) = delete;
  TimeZone& operator=(const TimeZone&) = delete;

 private:
  static void Set(const char* zone) {
    otpix::testfiles::SetProcessVariable("TZ", zone);
    tzset();
  }
  std::string before_;
};

// The traceability log's time: the local wall clock with the zone's offset, west and east.
TEST(IsoTime, WritesTheLocalTimeWithTheZonesOffset) {
  const auto moment = std::chrono::system_clock::from_time_t(365 * 86400) +  // 1971-01-01 UTC
                      std::chrono::milliseconds(7);
  const struct {
    const char* zone;
    const char* time;
  } cases[] = {{"XYZ+03:30", "1970-12-31T20:30:00.007-03:30"},
               {"XYZ-05:45", "1971-01-01T05:45:00.007+05:45"},
               {"UTC0", "1971-01-01T00:00:00.007+00:00"}};
  for (const auto& c : cases) {
    const TimeZone zone(c.zone);
    EXPECT_EQ(IsoTime(moment), c.time) << c.zone;
  }
}

}  // namespace
}  // namespace otpix::cli
