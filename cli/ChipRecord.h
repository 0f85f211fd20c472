#pragma once

#include <chrono>
#include <string>

#include "workflows/Outcome.h"

namespace otpix::cli {

// What a program run did on one tool, as one line of the traceability log (--log FILE).
struct ChipRecord {
  std::chrono::system_clock::time_point time;  // when the run started
  std::string serial;                          // the tool's
  std::string firmware;                        // the tool's, e.g. "V02.00"; empty: not read
  std::string chip;                            // as shown above the options; empty: none
  std::string deviceId;
  std::string fuseString;    // the selection asked for
  std::string icDataBefore;  // the chip's configuration code before the burn
  std::string icDataAfter;   // and read back after it
  workflows::Outcome outcome;
  std::chrono::milliseconds duration{0};  // on the session's clock: simulated under --simulate
};

// The record as one line of JSON (without its line end); unknown texts are null.
[[nodiscard]] std::string FormatChipRecord(const ChipRecord& record);

// ISO 8601 local time with milliseconds and the zone, e.g. "2026-12-13T16:40:01.123+01:00".
[[nodiscard]] std::string IsoTime(std::chrono::system_clock::time_point time);

}  // namespace otpix::cli
