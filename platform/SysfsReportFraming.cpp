/*
 * Derives a device's report framing from the descriptor the kernel exposes in sysfs. It falls back
 * to 65-byte unnumbered reports when the file cannot be read or parsed.
 */
#include "platform/SysfsReportFraming.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

namespace otpix::platform {
namespace {

// The kernel limits a report descriptor to this many bytes.
constexpr std::size_t kLongestDescriptor = 4096;

std::optional<std::vector<std::uint8_t>> ReadDescriptorFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::vector<std::uint8_t> bytes(kLongestDescriptor);
  file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (file.bad()) return std::nullopt;
  // A file shorter than 4096 bytes sets failbit at its end, which is expected; gcount() gives how
  // many bytes came.
  bytes.resize(static_cast<std::size_t>(file.gcount()));
  return bytes;
}

}  // namespace

ReportFraming FramingFromDescriptor(const std::optional<ReportLengths>& lengths) {
  if (!lengths) return ReportFraming(kDefaultReportLength, kDefaultReportLength, false);
  // A direction the descriptor leaves empty still gets 65 bytes, keeping the numbered flag it
  // reports.
  return ReportFraming(lengths->input != 0 ? lengths->input : kDefaultReportLength,
                       lengths->output != 0 ? lengths->output : kDefaultReportLength,
                       lengths->numberedReports);
}

ReportFraming FramingForHidraw(const std::string& devNode, const std::filesystem::path& sysfsRoot) {
  // "/dev/hidraw3" gives "hidraw3" and so /sys/class/hidraw/hidraw3/device/report_descriptor; an
  // empty name keeps the defaults.
  const auto name = std::filesystem::path(devNode).filename();
  std::optional<ReportLengths> lengths;
  if (!name.empty()) {
    if (const auto bytes = ReadDescriptorFile(sysfsRoot / name / "device" / "report_descriptor")) {
      lengths = ParseReportDescriptor(*bytes);
    }
  }
  return FramingFromDescriptor(lengths);
}

}  // namespace otpix::platform
