/*
 * Views raw bytes as text and cuts it into line views that point into the original buffer, which
 * must outlive them.
 */
#include "devicedata/TextLines.h"

namespace otpix::devicedata {

std::string_view AsText(std::span<const unsigned char> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const auto end = text.find('\n');
    auto line = text.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.push_back(line);
    // 'a\n' yields just 'a'; 'a\n\nb' yields an empty middle line.
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

}  // namespace otpix::devicedata
