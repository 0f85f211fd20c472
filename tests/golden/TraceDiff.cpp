/*
 * Builds a readable message for the first line where two records differ. Both texts are split into
 * lines, with an unended last line marked, so a missing final break counts as a difference. The
 * common prefix is walked to the first mismatch. The nearest "=== " line at or before it in the
 * recorded text names the case, and each text's lines within kContext of the mismatch are shown
 * with the differing line marked.
 */
#include "tests/golden/TraceDiff.h"

#include <algorithm>
#include <vector>

namespace otpix::golden {
namespace {

constexpr std::size_t kContext = 3;

// The lines of a text; a text that does not end with a line break keeps its last line marked.
std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) {
      lines.push_back(std::string(text) + " [no line break at the end]");
      break;
    }
    lines.emplace_back(text.substr(0, end));
    text.remove_prefix(end + 1);
  }
  return lines;
}

std::string Excerpt(const std::vector<std::string>& lines, std::size_t first, char mark) {
  std::string shown;
  const std::size_t from = first > kContext ? first - kContext : 0;
  const std::size_t to = std::min(lines.size(), first + kContext + 1);
  for (std::size_t k = from; k < to; ++k) {
    shown += k == first ? mark : ' ';
    shown += ' ' + std::to_string(k + 1) + ": " + lines[k] + '\n';
  }
  // first can equal the size only when this text ran out before the other.
  if (first >= lines.size()) shown += std::string(1, mark) + " (the text ends here)\n";
  return shown;
}

}  // namespace

std::string FirstDifference(std::string_view recorded, std::string_view now) {
  if (recorded == now) return {};
  const std::vector<std::string> was = Lines(recorded);
  const std::vector<std::string> is = Lines(now);
  std::size_t first = 0;
  while (first < was.size() && first < is.size() && was[first] == is[first]) ++first;
  std::string header = "(before the first case)";
  for (std::size_t k = std::min(first + 1, was.size()); k-- > 0;) {
    if (was[k].starts_with("=== ")) {
      header = was[k];
      break;
    }
  }
  return "first difference at line " + std::to_string(first + 1) + ", in the case\n" + header +
         "\nrecorded:\n" + Excerpt(was, first, '-') + "now:\n" + Excerpt(is, first, '+');
}

}  // namespace otpix::golden
