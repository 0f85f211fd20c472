#include "devicedata/DefinitionCheck.h"

#include <algorithm>
#include <map>
#include <set>

#include "devicedata/BlockParser.h"
#include "devicedata/BlockScan.h"
#include "devicedata/LineReader.h"
#include "devicedata/TextConcat.h"

namespace otpix::devicedata {
namespace {

using Range = std::pair<int, int>;

std::string RangeText(const BitRange& range) {
  const auto two = [](int n) { return n < 10 ? "0" + std::to_string(n) : std::to_string(n); };
  return Concat(two(range.FromFuse), ":", two(range.ToFuse));
}

bool SameRange(const BitRange& a, const BitRange& b) {
  return a.FromFuse == b.FromFuse && a.ToFuse == b.ToFuse;
}

bool Overlap(const BitRange& a, const BitRange& b) {
  return a.FromFuse <= b.ToFuse && b.FromFuse <= a.ToFuse;
}

struct Block {
  std::string heading;   // "<[SUBn]", as jumps and parents name it
  std::string parsedAs;  // the text a parse finds the block by: the whole line for the main block
  int line = 0;
  std::vector<WrittenItem> items;  // as written, every alternative included
  BlockParseOutput parsed;         // a parse of the block with its default jumps
};

// The blocks in file order: every line after the packaging section that contains "<". The first
// is the main block, which the first parse finds by its whole heading line.
std::optional<LineProblem> FindBlocks(std::string_view text, std::vector<Block>& blocks) {
  LineReader reader(text, 1);
  bool inPackaging = false;
  int endLine = 0;
  while (!reader.AtEnd()) {
    const auto line = reader.Take();
    if (reader.LineNumber() <= 2) continue;
    if (line.find("End;") != std::string_view::npos) {
      endLine = reader.LineNumber();
      break;
    }
    if (line.find("Packaging") != std::string_view::npos) inPackaging = true;
    if (line.empty()) inPackaging = false;
    const auto open = line.find('<');
    if (inPackaging || open == std::string_view::npos) continue;
    const auto close = line.find(']', open);
    std::string heading(
        line.substr(open, close == std::string_view::npos ? close : close - open + 1));
    if (std::ranges::any_of(blocks, [&](const Block& b) { return b.heading == heading; })) {
      return LineProblem{reader.LineNumber(), Concat("the block '", heading, "' is opened twice")};
    }
    std::string parsedAs(blocks.empty() ? line : std::string_view(heading));
    blocks.push_back({std::move(heading), std::move(parsedAs), reader.LineNumber(), {}, {}});
  }
  if (blocks.empty()) {
    return LineProblem{endLine, "the definition has no block: its first heading line is missing"};
  }
  return std::nullopt;
}

class DefinitionChecker {
 public:
  DefinitionChecker(std::string_view text, int nrFuses) : text_(text), nrFuses_(nrFuses) {}

  std::optional<LineProblem> Check() {
    if (auto problem = FindBlocks(text_, blocks_)) return problem;
    for (Block& block : blocks_) {
      if (auto problem = CheckBlockParses(block)) return problem;
    }
    for (const Block& block : blocks_) {
      if (auto problem = CheckJumps(block)) return problem;
      if (auto problem = CheckAlternatives(block)) return problem;
      if (auto problem = CheckAlternativesApplyOnce(block)) return problem;
      if (auto problem = CheckMarkers(block)) return problem;
      if (auto problem = CheckSharedBits(block)) return problem;
      if (auto problem = CheckAlternativesOwnTheirBits(block)) return problem;
      if (auto problem = CheckDependeesStartAtZero(block)) return problem;
    }
    if (auto problem = CheckDependencyCycles()) return problem;
    for (const Block& block : blocks_) {
      if (auto problem = CheckConditionsOnOwnBits(block)) return problem;
    }
    return std::nullopt;
  }

 private:
  const Block* BlockNamed(std::string_view heading) const {
    const auto found = std::ranges::find(blocks_, heading, &Block::heading);
    return found == blocks_.end() ? nullptr : &*found;
  }

  // The block's own lines parse, its parents exist, and its items are scanned for the checks.
  std::optional<LineProblem> CheckBlockParses(Block& block) {
    const DefinitionBlock text = FindBlock(text_, block.parsedAs);
    std::vector<std::string> ancestors;
    if (auto problem = FindAncestors(text_, block.parsedAs, ancestors)) return problem;
    for (const std::string& ancestor : ancestors) {
      if (BlockNamed(ancestor) == nullptr) {
        return LineProblem{
            block.line, Concat("the parent block '", std::string_view(ancestor).substr(1), "' of '",
                               block.heading, "' does not exist")};
      }
    }
    if (auto problem =
            ParseBlockWithJumps(text_, block.parsedAs, {std::nullopt, nrFuses_}, block.parsed)) {
      return problem;
    }
    block.items = ScanBlock(text);
    return std::nullopt;
  }

  // A jump replaces the items below the block it leaves; a target that is no block, or that does
  // not stand below that block, would drop the user's other choices from the panel and the burn.
  std::optional<LineProblem> CheckJumps(const Block& block) const {
    for (const WrittenItem& item : block.items) {
      for (const auto& [reference, line] : item.jumps) {
        const std::string target = Concat("<", reference);
        if (BlockNamed(target) == nullptr) {
          return LineProblem{line, Concat("the jump to '", reference, "' names no block")};
        }
        std::vector<std::string> ancestors;
        static_cast<void>(FindAncestors(text_, target, ancestors));  // checked with the blocks
        if (std::ranges::find(ancestors, block.heading) == ancestors.end()) {
          return LineProblem{
              line, Concat("the jump to '", reference, "' leaves block '", block.heading,
                           "': its heading must name '", std::string_view(block.heading).substr(1),
                           "' as its parent")};
        }
      }
    }
    return std::nullopt;
  }

  // The items of the block that declare the alternative's range as their dependant.
  std::vector<const WrittenItem*> Declarers(const Block& block,
                                            const WrittenItem& alternative) const {
    std::vector<const WrittenItem*> found;
    for (const WrittenItem& item : block.items) {
      for (const std::string& declared : item.declared) {
        const auto range = ReadRange(declared);
        if (range && SameRange(*range, alternative.range) &&
            alternative.rangeLine.find(Concat("#", declared)) != std::string_view::npos) {
          found.push_back(&item);
        }
      }
    }
    return found;
  }

  // An alternative is applied when its dependee changes to a value its conditions name, and
  // taken by a parse when the range its conditions name stands at that value: both must mean the
  // same field, or the panel would depend on which of the two ran last.
  std::optional<LineProblem> CheckAlternatives(const Block& block) const {
    for (const WrittenItem& item : block.items) {
      if (!item.conditional) continue;
      std::string_view dependee;
      for (const std::string& condition : item.conditions) {
        const auto parts = SplitCondition(condition);
        if (!parts || !ReadRange(parts->range) || (!dependee.empty() && parts->range != dependee)) {
          return LineProblem{item.line, Concat("the conditions of '", item.rangeLine,
                                               "' must all read aa:bb=bits with one range")};
        }
        dependee = parts->range;
      }
      for (const WrittenItem* declarer : Declarers(block, item)) {
        if (!SameRange(declarer->range, *ReadRange(dependee))) {
          return LineProblem{
              item.line, Concat("the alternative '", item.rangeLine, "' names ", dependee,
                                " but is declared as a dependant of ", RangeText(declarer->range),
                                " on line ", std::to_string(declarer->declarationLine))};
        }
      }
      if (auto problem = CheckSet(item)) return problem;
    }
    return std::nullopt;
  }

  // A parse takes every alternative whose conditions name the value their range stands at (read
  // as a decimal number): two alternatives of one field taken together would be two rows burning
  // the same bits. So a field's alternatives all name one range and no value twice.
  static std::optional<LineProblem> CheckAlternativesApplyOnce(const Block& block) {
    for (auto first = block.items.begin(); first != block.items.end(); ++first) {
      if (!first->conditional) continue;
      for (auto second = std::next(first); second != block.items.end(); ++second) {
        if (!second->conditional || !SameRange(first->range, second->range)) continue;
        const auto lines =
            Concat("the alternatives of ", RangeText(first->range), " on lines ",
                   std::to_string(first->line), " and ", std::to_string(second->line));
        for (const std::string& a : first->conditions) {
          for (const std::string& b : second->conditions) {
            const auto one = SplitCondition(a);  // conditions were checked to read aa:bb=bits
            const auto other = SplitCondition(b);
            if (one->range != other->range) {
              return LineProblem{second->line, Concat(lines, " name different fields: ", one->range,
                                                      " and ", other->range)};
            }
            if (PatternValue(one->value) == PatternValue(other->value)) {
              return LineProblem{second->line, Concat(lines, " both apply when ", one->range,
                                                      " reads ", other->value)};
            }
          }
        }
      }
    }
    return std::nullopt;
  }

  // The option model finds a dependant's alternatives by "#" and the declared range anywhere in
  // a line of the block: only the range lines of that field's alternatives may hold it, or a
  // caption or another field's alternative would be read as one.
  std::optional<LineProblem> CheckMarkers(const Block& block) const {
    std::vector<std::string> declaredRanges;
    for (const WrittenItem& item : block.items) {
      declaredRanges.insert(declaredRanges.end(), item.declared.begin(), item.declared.end());
    }
    if (declaredRanges.empty()) return std::nullopt;
    LineReader reader(FindBlock(text_, block.parsedAs).text, block.line);
    while (!reader.AtEnd()) {
      const auto line = reader.Take();
      const int number = reader.LineNumber();
      const auto alternative = std::ranges::find_if(block.items, [&](const WrittenItem& item) {
        return item.conditional && item.line == number;
      });
      for (const std::string& declared : declaredRanges) {
        const std::string marker = Concat("#", declared);
        if (line.find(marker) == std::string_view::npos) continue;
        const auto range = ReadRange(declared);
        if (alternative == block.items.end() || !range || !SameRange(alternative->range, *range)) {
          return LineProblem{number, Concat("the line '", line, "' holds '", marker,
                                            "' but is no alternative of that field")};
        }
      }
    }
    return std::nullopt;
  }

  // "SET n;": n, the text after the first blank without the line's last character, is a choice.
  static std::optional<LineProblem> CheckSet(const WrittenItem& item) {
    if (!item.setLine) return std::nullopt;
    const std::string_view line = *item.setLine;
    const auto blank = line.find(' ');
    const auto index = blank == std::string_view::npos || line.size() < blank + 2
                           ? std::nullopt
                           : ReadDecimal(line.substr(blank + 1, line.size() - blank - 2));
    if (index && *index < item.choices) return std::nullopt;
    return LineProblem{
        item.setLineNumber,
        Concat("the line '", line, "' does not force one of the ", std::to_string(item.choices),
               " choices of the alternative as 'SET n;'")};
  }

  // The fields of a parse each own their bits: a shared bit would burn what another row shows.
  // (Fixed bits do override fields, by design.) A parse of a block holds its parents' items,
  // its own and those of the blocks its default choices lead to.
  std::optional<LineProblem> CheckSharedBits(const Block& block) const {
    std::vector<BitRange> fields;
    for (const WrittenItem* field : WrittenFields(AncestorsOf(block)))
      fields.push_back(field->range);
    for (const TItem& item : block.parsed.items) {
      fields.push_back({item.FromFuse, item.ToFuse});
    }
    for (std::size_t i = 0; i < fields.size(); ++i) {
      for (std::size_t j = i + 1; j < fields.size(); ++j) {
        if (!Overlap(fields[i], fields[j])) continue;
        return LineProblem{block.line, Concat("the fields of block '", block.heading,
                                              "' share fuse bits: ", RangeText(fields[i]), " and ",
                                              RangeText(fields[j]))};
      }
    }
    return std::nullopt;
  }

  // Any alternative of a parse may be taken once its dependee changes, so every field written in
  // the block or its parents owns its bits too: an alternative over another row's bits would show
  // one choice there and burn another.
  std::optional<LineProblem> CheckAlternativesOwnTheirBits(const Block& block) const {
    std::vector<std::string> headings = AncestorsOf(block);
    headings.push_back(block.heading);
    const std::vector<const WrittenItem*> fields = WrittenFields(headings);
    for (std::size_t j = 1; j < fields.size(); ++j) {
      for (std::size_t i = 0; i < j; ++i) {
        if (!Overlap(fields[i]->range, fields[j]->range)) continue;
        return LineProblem{
            fields[j]->line,
            Concat("the field ", RangeText(fields[j]->range), " shares fuse bits with ",
                   RangeText(fields[i]->range), " on line ", std::to_string(fields[i]->line))};
      }
    }
    return std::nullopt;
  }

  // The parent blocks of a block, root first (their chain was checked with the blocks).
  std::vector<std::string> AncestorsOf(const Block& block) const {
    std::vector<std::string> ancestors;
    static_cast<void>(FindAncestors(text_, block.parsedAs, ancestors));
    return ancestors;
  }

  // The fields written in these blocks, in order: fixed bits left out, and a field's alternatives
  // once per block.
  std::vector<const WrittenItem*> WrittenFields(const std::vector<std::string>& headings) const {
    std::vector<const WrittenItem*> fields;
    for (const std::string& heading : headings) {
      const std::vector<WrittenItem>& items = BlockNamed(heading)->items;
      for (const WrittenItem& item : items) {
        const bool alternativeSeen =
            item.conditional && std::ranges::any_of(items, [&](const WrittenItem& other) {
              return &other < &item && other.conditional && SameRange(other.range, item.range);
            });
        if (!alternativeSeen && !item.fixedBits) fields.push_back(&item);
      }
    }
    return fields;
  }

  // The first parse takes the alternatives of every dependant for a dependee that reads all
  // zeros, while the panel shows each field's first choice: a dependee whose first choice reads
  // otherwise would show alternatives that do not belong to it, and a chip burned that way would
  // read back to other rows.
  static std::optional<LineProblem> CheckDependeesStartAtZero(const Block& block) {
    for (const WrittenItem& item : block.items) {
      if (item.declared.empty() || item.fixedBits || PatternValue(item.firstPattern) == 0) {
        continue;
      }
      return LineProblem{item.line, Concat("the field ", RangeText(item.range),
                                           " has dependants, so its first choice must read all "
                                           "zeros, not ",
                                           item.firstPattern)};
    }
    return std::nullopt;
  }

  // A change of a field gives its dependants other alternatives, and a forced choice changes
  // them in turn: a field that depends on itself through others would never settle.
  std::optional<LineProblem> CheckDependencyCycles() const {
    std::map<Range, std::vector<std::pair<Range, int>>> edges;
    for (const Block& block : blocks_) {
      for (const WrittenItem& item : block.items) {
        for (const std::string& declared : item.declared) {
          const auto range = ReadRange(declared);
          if (!range) continue;
          edges[{item.range.FromFuse, item.range.ToFuse}].push_back(
              {{range->FromFuse, range->ToFuse}, item.declarationLine});
        }
      }
    }
    std::map<Range, int> state;  // 1 on the current path, 2 done
    std::optional<LineProblem> problem;
    const auto visit = [&](const auto& self, const Range& node) -> void {
      state[node] = 1;
      for (const auto& [next, line] : edges[node]) {
        if (problem) return;
        if (state[next] == 1) {
          problem =
              LineProblem{line, Concat("the field ", RangeText({node.first, node.second}),
                                       " and its dependant ", RangeText({next.first, next.second}),
                                       " depend on each other")};
          return;
        }
        if (state[next] == 0) self(self, next);
      }
      state[node] = 2;
    };
    for (const auto& [node, unused] : edges) {
      if (state[node] == 0 && !problem) visit(visit, node);
    }
    return problem;
  }

  // A change of a field re-parses the block for the field's new value: an alternative of the
  // field that names its own bits would drop the field, and the choice just made, where no
  // alternative has that value. (Conditions were checked to name one range.)
  static std::optional<LineProblem> CheckConditionsOnOwnBits(const Block& block) {
    for (const WrittenItem& item : block.items) {
      if (!item.conditional || item.conditions.empty()) continue;
      const auto parts = SplitCondition(item.conditions.front());
      const auto dependee = parts ? ReadRange(parts->range) : std::nullopt;
      if (dependee && Overlap(*dependee, item.range)) {
        return LineProblem{item.line, Concat("the alternative '", item.rangeLine,
                                             "' depends on the bits of its own field")};
      }
    }
    return std::nullopt;
  }

  std::string_view text_;
  int nrFuses_;
  std::vector<Block> blocks_;
};

}  // namespace

std::optional<LineProblem> CheckDefinition(std::string_view text, int nrFuses) {
  return DefinitionChecker(text, nrFuses).Check();
}

}  // namespace otpix::devicedata
