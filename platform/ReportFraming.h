#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace otpix::platform {

// Turns hidapi's report bytes into the layout the rest of the system uses (byte 0 is the report
// ID) and back. hidapi hands over a report of a device that does not number its reports without
// any report-ID byte, but a numbered report with its ID in front.
class ReportFraming {
 public:
  ReportFraming(std::size_t inputLength, std::size_t outputLength, bool numberedReports);

  std::size_t InputLength() const { return inputLength_; }
  std::size_t OutputLength() const { return outputLength_; }

  // The part of a caller's report buffer that hidapi reads into: past byte 0 for unnumbered
  // reports, and never beyond the input report length.
  [[nodiscard]] std::span<std::uint8_t> ReadArea(std::span<std::uint8_t> report) const;
  // Completes a report after hidapi put rawLength bytes into ReadArea(report): report ID 0 in
  // front of an unnumbered report and zeros after the data, up to the input report length.
  void CompleteRead(std::span<std::uint8_t> report, std::size_t rawLength) const;

  // The bytes to write for one output report: report[0] (the report ID) and what follows,
  // cut or padded with zeros to the full output report length.
  [[nodiscard]] std::vector<std::uint8_t> OutputBytes(std::span<const std::uint8_t> report) const;

 private:
  std::size_t inputLength_;
  std::size_t outputLength_;
  bool numbered_;
};

}  // namespace otpix::platform
