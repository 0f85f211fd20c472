#include "editor/AlternativeText.h"

#include <algorithm>

#include "devicedata/DefinitionSyntax.h"

namespace otpix::editor {
namespace {

// "caption>bits [SUBn]" or "caption>bits": the caption before the first ">", the bits after it
// (up to the blank before "[" for a jump) and the reference from "[" to the end.
void AddChoice(AlternativeText& alternative, std::string_view line) {
  const std::size_t arrow = std::min(line.find('>'), line.size());
  const std::string_view afterArrow = line.substr(std::min(arrow + 1, line.size()));
  const std::size_t bracket = afterArrow.find('[');
  std::string_view bits = afterArrow.substr(0, bracket);
  if (bracket != std::string_view::npos && bits.ends_with(' ')) bits.remove_suffix(1);
  alternative.optionTitles.emplace_back(line.substr(0, arrow));
  alternative.optionData.emplace_back(bits);
  alternative.optionGoto.emplace_back(
      bracket == std::string_view::npos ? std::string_view{} : afterArrow.substr(bracket));
}

// "SET n;": the text after the first blank without its last character.
std::optional<int> ForcedIndex(std::string_view line) {
  const std::size_t blank = line.find(' ');
  if (blank == std::string_view::npos || line.size() < blank + 2) return std::nullopt;
  return devicedata::ReadDecimal(line.substr(blank + 1, line.size() - blank - 2));
}

}  // namespace

AlternativeText ReadAlternative(std::span<const std::string_view> lines, std::size_t first) {
  AlternativeText alternative;
  if (first >= lines.size()) return alternative;
  alternative.title = lines[first];
  for (std::size_t i = first + 1; i < lines.size() && !lines[i].empty(); ++i) {
    const std::string_view line = lines[i];
    if (line.find('[') != std::string_view::npos) {
      AddChoice(alternative, line);
    } else if (line.find("SET") != std::string_view::npos) {
      alternative.forcedIndex = ForcedIndex(line);
    } else if (line.find("GrayOut") != std::string_view::npos) {
      alternative.enabled = false;
    } else {
      AddChoice(alternative, line);
    }
  }
  return alternative;
}

}  // namespace otpix::editor
