/*
 * Adjusts caller report buffers around hidapi. Reads land after byte 0 for unnumbered devices and
 * are then completed with ID 0 and zero padding; writes are copied into a buffer of exactly the
 * output length.
 */
#include "platform/ReportFraming.h"

#include <algorithm>

namespace otpix::platform {

ReportFraming::ReportFraming(std::size_t inputLength, std::size_t outputLength,
                             bool numberedReports)
    : inputLength_(inputLength), outputLength_(outputLength), numbered_(numberedReports) {}

std::span<std::uint8_t> ReportFraming::ReadArea(std::span<std::uint8_t> report) const {
  const auto whole = report.first(std::min(report.size(), inputLength_));
  if (numbered_ || whole.empty()) return whole;
  return whole.subspan(1);
}

void ReportFraming::CompleteRead(std::span<std::uint8_t> report, std::size_t rawLength) const {
  const auto whole = report.first(std::min(report.size(), inputLength_));
  if (whole.empty()) return;
  // E.g. unnumbered, length 65, rawLength 10: bytes 1–10 hold data, byte 0 becomes 0 and bytes
  // 11–64 are zeroed.
  const std::size_t filled = std::min(whole.size(), numbered_ ? rawLength : rawLength + 1);
  if (!numbered_) whole[0] = 0;
  std::fill(whole.begin() + static_cast<std::ptrdiff_t>(filled), whole.end(), 0);
}

std::vector<std::uint8_t> ReportFraming::OutputBytes(std::span<const std::uint8_t> report) const {
  std::vector<std::uint8_t> bytes(outputLength_, 0);
  const std::size_t copied = std::min(report.size(), outputLength_);
  std::copy_n(report.begin(), copied, bytes.begin());
  return bytes;
}

}  // namespace otpix::platform
