/*
 * Reads the items of an already validated block into WrittenItems, every "#" alternative included,
 * with no grammar checks. It records range lines, declarations, conditions, choice counts, the
 * first pattern, SET lines and jumps, with their line numbers.
 */
#include "devicedata/BlockScan.h"

#include "devicedata/LineReader.h"

namespace otpix::devicedata {
namespace {

bool Contains(std::string_view line, std::string_view marker) {
  return line.find(marker) != std::string_view::npos;
}

// The bits after the '>' of a choice line whose grammar has been checked, without its jump.
std::string_view ChoicePattern(std::string_view line) {
  const auto bits = line.substr(line.find('>') + 1);
  return bits.substr(0, bits.find(' '));
}

// The option lines of an item up to its empty line.
void ScanChoices(LineReader& reader, WrittenItem& item) {
  while (!reader.AtEnd()) {
    const auto line = reader.Take();
    if (line.empty()) return;
    // Every line with '[' counts as a choice, and so does every line that holds neither SET nor
    // GrayOut. The first choice's pattern is kept. Jumps keep the bracketed text from '[' to the
    // line's end.
    const bool choice =
        Contains(line, "[") || (!Contains(line, "SET") && !Contains(line, "GrayOut"));
    if (choice && item.choices++ == 0) item.firstPattern = ChoicePattern(line);
    if (Contains(line, "[")) {
      item.jumps.emplace_back(line.substr(line.find('[')), reader.LineNumber());
    } else if (Contains(line, "SET")) {
      // A later SET line in the same item overwrites an earlier one.
      item.setLine = line;
      item.setLineNumber = reader.LineNumber();
    }
  }
}

}  // namespace

std::vector<WrittenItem> ScanBlock(const DefinitionBlock& block) {
  std::vector<WrittenItem> items;
  LineReader reader(block.text, block.firstLine);
  if (reader.AtEnd()) return items;
  static_cast<void>(reader.Take());  // the heading line
  WrittenItem item;
  while (!reader.AtEnd()) {
    const auto line = reader.Take();
    if (Contains(line, "End")) break;
    const bool declaration = !Contains(line, "*") && !Contains(line, "#") && Contains(line, "$");
    // A declaration's ranges attach to the item that follows. Its empty line is skipped, and item
    // stays open for the next line.
    if (declaration) {
      const auto group = GroupText(line);
      if (group) {
        for (auto& range : SplitAt(*group, '&')) item.declared.push_back(std::move(range));
      }
      item.declarationLine = reader.LineNumber();
      if (!reader.AtEnd()) static_cast<void>(reader.Take());  // the empty line after it
      continue;
    }
    item.line = reader.LineNumber();
    item.rangeLine = line;
    const bool prefixed = Contains(line, "*") || Contains(line, "#");
    // An unreadable range leaves a default BitRange, since the grammar was checked elsewhere.
    item.range = ReadRange(prefixed ? line.substr(1) : line).value_or(BitRange{});
    // Only a "#" line without '*' is an alternative with conditions.
    item.conditional = !Contains(line, "*") && Contains(line, "#");
    if (item.conditional) {
      const auto group = GroupText(line);
      item.conditions = group ? SplitAt(*group, '|') : StringList{};
    }
    // A range line at the very end of the block yields no item.
    if (reader.AtEnd()) break;
    item.fixedBits = Contains(reader.Take(), "=");
    ScanChoices(reader, item);
    items.push_back(std::move(item));
    // Reset so declarations of the finished item do not reach the next one.
    item = WrittenItem{};
  }
  return items;
}

}  // namespace otpix::devicedata
