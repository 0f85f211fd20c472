/*
 * Parses the items of a definition block line by line into TItems and fixed-bit records, reporting
 * the first grammar problem with its line number. One BlockItemParser per block carries state
 * between items: pending "$" declarations, the current range and the choice lists being built. An
 * item's all-zero choice that references another block is queued as a jump. ParseBlockWithJumps
 * then parses the queued blocks in order and refuses a jump that leads back along its own chain of
 * blocks. A forced condition decides which "#" alternatives become items.
 */
#include "devicedata/BlockParser.h"

#include <algorithm>

#include "devicedata/BlockExtraction.h"
#include "devicedata/DefinitionSyntax.h"
#include "devicedata/LineReader.h"
#include "devicedata/TextConcat.h"

namespace otpix::devicedata {

namespace {

// A substring test, so a marker counts wherever it appears in a line. This is why a caption
// containing "End" ends the block.
bool Contains(std::string_view line, std::string_view marker) {
  return line.find(marker) != std::string_view::npos;
}

// The parser state of one block, kept across its items as the grammar requires: a "$"
// declaration hands its ranges to the item that follows it.
class BlockItemParser {
 public:
  BlockItemParser(std::string_view heading, int queuedBy, const BlockParseSettings& settings,
                  BlockParseOutput& out)
      : heading_(heading), queuedBy_(queuedBy), settings_(settings), out_(out) {}

  // Each turn reads one item: its start lines, then its title and choices up to an empty line. An
  // empty block yields no items and no problem.
  std::optional<LineProblem> Parse(const DefinitionBlock& block) {
    LineReader reader(block.text, block.firstLine);
    if (reader.AtEnd()) return std::nullopt;
    static_cast<void>(reader.Take());  // the heading line has been read by the caller
    while (!reader.AtEnd()) {
      const auto line = reader.Take();
      if (Contains(line, "End")) break;
      if (auto problem = ReadItemStart(reader, line)) return problem;
      if (auto problem = ReadItemBody(reader)) return problem;
    }
    return std::nullopt;
  }

 private:
  LineProblem Problem(int line, std::string text) const { return {line, std::move(text)}; }

  // The test order matters. A "#" or "*" line also holds ':', so prefixed forms are tested first.
  // After a "$" declaration the loop goes round again with the item line that follows, so several
  // declarations may stack. substr(1) assumes the prefix is the line's first character.
  std::optional<LineProblem> ReadItemStart(LineReader& reader, std::string_view line) {
    while (true) {
      conditions_.clear();
      const int lineNumber = reader.LineNumber();
      if (Contains(line, "*")) {
        readOption_ = true;
        dependants_.clear();
        return ReadRangeOf(line, line.substr(1), lineNumber);
      }
      if (Contains(line, "#")) {
        KeepOrClearDependants();
        if (auto problem = ReadRangeOf(line, line.substr(1), lineNumber)) return problem;
        return ReadConditions(line, lineNumber);
      }
      if (Contains(line, "$")) {
        if (auto problem = ReadDeclaration(line, lineNumber)) return problem;
        // A declaration must be followed by one empty line and then the item. Any other shape
        // turns line into the sentinel "End" so the check below reports it.
        const bool emptyLineFollows = !reader.AtEnd() && reader.Take().empty();
        line = emptyLineFollows && !reader.AtEnd() ? reader.Take() : std::string_view("End");
        if (Contains(line, "End")) {
          return Problem(lineNumber,
                         "a '$' declaration must be followed by one empty line and "
                         "then by the item it declares");
        }
        continue;
      }
      if (Contains(line, ":")) {
        KeepOrClearDependants();
        return ReadRangeOf(line, line, lineNumber);
      }
      return Problem(lineNumber,
                     line.empty()
                         ? "expected a range line or 'End' but found a second empty line"
                         : Concat("expected a range line or 'End' but found '", line, "'"));
    }
  }

  // A declaration's ranges go to the next item only; any other item has no dependants.
  void KeepOrClearDependants() {
    if (declarationPending_) {
      declarationPending_ = false;
    } else {
      dependants_.clear();
    }
  }

  // rangeText has any prefix removed, and line is kept only for messages. Example: with 64 fuses,
  // 60:64 is refused because bit 64 is past the last fuse, 63. The accepted range stays in range_
  // for checking the item's patterns.
  std::optional<LineProblem> ReadRangeOf(std::string_view line, std::string_view rangeText,
                                         int lineNumber) {
    const auto range = ReadRange(rangeText);
    if (!range) return Problem(lineNumber, Concat("the line '", line, "' holds no range xx:yy"));
    const auto written =
        Concat(std::to_string(range->FromFuse), ":", std::to_string(range->ToFuse));
    if (range->FromFuse > range->ToFuse) {
      return Problem(lineNumber,
                     Concat("the range ", written, " runs from a higher to a lower bit"));
    }
    if (range->ToFuse >= settings_.nrFuses) {
      return Problem(lineNumber, Concat("the range ", written, " lies beyond the chip's ",
                                        std::to_string(settings_.nrFuses), " fuses"));
    }
    range_ = *range;
    return std::nullopt;
  }

  // The "{...}" group splits at '|' into alternatives. Each must read range=bits, and its bits are
  // checked without a range. They stay in conditions_ for AlternativeTaken and the item's
  // Dependant list.
  std::optional<LineProblem> ReadConditions(std::string_view line, int lineNumber) {
    const auto group = GroupText(line);
    if (!group) return Problem(lineNumber, Concat("the conditions of '", line, "' lack their '{'"));
    conditions_ = SplitAt(*group, '|');
    for (const auto& condition : conditions_) {
      const auto parts = SplitCondition(condition);
      if (!parts) {
        return Problem(lineNumber,
                       Concat("the condition '", condition, "' does not read aa:bb=bits"));
      }
      if (auto problem = PatternProblem(parts->value, std::nullopt)) {
        return Problem(lineNumber, Concat("in the condition '", condition, "', ", *problem));
      }
    }
    return std::nullopt;
  }

  // Ranges split at '&' are appended. The list is cleared only when no declaration is pending, so
  // consecutive "$" lines add up for the same item.
  std::optional<LineProblem> ReadDeclaration(std::string_view line, int lineNumber) {
    const auto group = GroupText(line);
    if (!group) return Problem(lineNumber, Concat("the declaration '", line, "' lacks its '{'"));
    if (!declarationPending_) dependants_.clear();
    for (auto& range : SplitAt(*group, '&')) dependants_.push_back(std::move(range));
    declarationPending_ = true;
    return std::nullopt;
  }

  // The lists of the previous item are cleared first. A title line holding '=' makes a fixed-bit
  // record instead of an item, and its choice lines are still read and checked. A title item is
  // created only if its alternative applies. The option and grayed-out flags apply to one item
  // only, so they are reset at the end.
  std::optional<LineProblem> ReadItemBody(LineReader& reader) {
    titles_.clear();
    data_.clear();
    gotos_.clear();
    choiceLines_.clear();
    if (reader.AtEnd()) return BlockEndsInsideItem(reader.LineNumber());
    const auto titleLine = reader.Take();
    const int titleLineNumber = reader.LineNumber();
    const bool fixedBits = Contains(titleLine, "=");
    if (fixedBits) {
      if (auto problem = AddFixedBits(titleLine, titleLineNumber)) return problem;
    }
    while (true) {
      // Running out of lines before the item's empty line means the block's end came too early.
      if (reader.AtEnd()) return BlockEndsInsideItem(reader.LineNumber());
      const auto line = reader.Take();
      if (line.empty()) break;
      if (auto problem = ReadChoiceLine(line, reader.LineNumber())) return problem;
    }
    if (!fixedBits) {
      if (titles_.empty()) {
        return Problem(titleLineNumber, Concat("the item '", titleLine, "' has no choices"));
      }
      if (AlternativeTaken()) CreateItem(titleLine);
    }
    readOption_ = false;
    enabled_ = true;
    return std::nullopt;
  }

  LineProblem BlockEndsInsideItem(int lineNumber) const {
    return Problem(lineNumber,
                   "the block ends inside an item: the empty line before 'End' is "
                   "missing, or a title or caption contains 'End'");
  }

  std::optional<LineProblem> AddFixedBits(std::string_view line, int lineNumber) {
    // Everything after the first '=' is the pattern, checked against the current range. The range
    // is stored as decimal strings, parallel to the pattern.
    const auto pattern = line.substr(line.find('=') + 1);
    if (auto problem = PatternProblem(pattern, range_)) return Problem(lineNumber, *problem);
    out_.fixedBits.FromFuse.push_back(std::to_string(range_.FromFuse));
    out_.fixedBits.ToFuse.push_back(std::to_string(range_.ToFuse));
    out_.fixedBits.Data.emplace_back(pattern);
    return std::nullopt;
  }

  std::optional<LineProblem> ReadChoiceLine(std::string_view line, int lineNumber) {
    // A '[' makes the line a jump choice, checked first. SET lines add no choice. GrayOut only
    // disables the item.
    if (Contains(line, "[")) return ReadJumpChoice(line, lineNumber);
    if (Contains(line, "SET")) return std::nullopt;  // applied by the option model on a change
    if (Contains(line, "GrayOut")) {
      enabled_ = false;
      return std::nullopt;
    }
    const auto arrow = line.find('>');
    if (arrow == std::string_view::npos) return Problem(lineNumber, ChoiceWithoutArrow(line));
    return AddChoice(line.substr(0, arrow), line.substr(arrow + 1), {}, lineNumber);
  }

  std::optional<LineProblem> ReadJumpChoice(std::string_view line, int lineNumber) {
    const auto arrow = line.find('>');
    const auto bracket = line.find('[');
    // The shape caption>bits [ref] needs at least one character between '>' and '[' and a blank
    // right before '['. Example: "Off>00 [SUB3]" has arrow 3 and bracket 7, so the bits are
    // substr(4, 2) = "00" and the jump is "[SUB3]".
    if (arrow == std::string_view::npos || bracket < arrow + 2 || line[bracket - 1] != ' ') {
      return Problem(lineNumber,
                     Concat("the choice '", line,
                            "' does not read caption>bits [SUBn] with one blank before '['"));
    }
    return AddChoice(line.substr(0, arrow), line.substr(arrow + 1, bracket - arrow - 2),
                     line.substr(bracket), lineNumber);
  }

  // Picks the likely cause for the message: a swallowed "End", a range line with or without its
  // one-character prefix, or a plain choice missing '>'.
  std::string ChoiceWithoutArrow(std::string_view line) const {
    if (Contains(line, "End")) {
      return "'End' stands inside an item: the empty line before it is missing, or a title or "
             "caption contains 'End'";
    }
    if (ReadRange(line) || ReadRange(line.substr(1))) {
      return Concat("the range line '", line,
                    "' stands among the choices of the item above: the empty line before it is "
                    "missing");
    }
    return Concat("the choice '", line, "' has no '>' before its bit pattern");
  }

  std::optional<LineProblem> AddChoice(std::string_view caption, std::string_view bits,
                                       std::string_view jump, int lineNumber) {
    // The pattern is checked against the range first, then for clashes with earlier choices. Only
    // a choice passing both is appended to the four parallel lists.
    if (auto problem = PatternProblem(bits, range_)) return Problem(lineNumber, *problem);
    if (auto problem = SameAsEarlierChoice(caption, bits)) return Problem(lineNumber, *problem);
    titles_.emplace_back(caption);
    data_.emplace_back(bits);
    gotos_.emplace_back(jump);
    choiceLines_.push_back(lineNumber);
    return std::nullopt;
  }

  // A chip's fuses are read back into the choice of their pattern, and a drop-down into the
  // choice of its caption: a second choice with the same pattern or caption as an earlier one
  // could be burned but never shown again.
  std::optional<std::string> SameAsEarlierChoice(std::string_view caption,
                                                 std::string_view bits) const {
    // For each earlier choice, the pattern is compared before the caption. A pair that repeats
    // both is reported as a shared pattern.
    for (std::size_t i = 0; i < titles_.size(); ++i) {
      if (data_[i] == bits) {
        return Concat("the choices '", titles_[i], "' and '", caption,
                      "' have the same bit pattern '", bits,
                      "': a chip burned with either reads back as '", titles_[i], "'");
      }
      if (titles_[i] == caption) {
        return Concat("the caption '", caption, "' is also that of the choice on line ",
                      std::to_string(choiceLines_[i]),
                      ": the panel could not show which of the two is burned");
      }
    }
    return std::nullopt;
  }

  int WantedValue(std::string_view range) const {
    const auto& forced = settings_.forced;
    // A range other than the forced one counts as standing at 0.
    return forced && forced->range == range ? forced->value : 0;
  }

  // Unconditional items always apply. Otherwise one condition is enough: its pattern's value must
  // equal the wanted value of its range. The conditions were already validated in ReadConditions,
  // so dereferencing parts is sound.
  bool AlternativeTaken() const {
    if (conditions_.empty()) return true;
    return std::ranges::any_of(conditions_, [this](const std::string& condition) {
      const auto parts = SplitCondition(condition);
      return PatternValue(parts->value) == WantedValue(parts->range);
    });
  }

  void CreateItem(std::string_view title) {
    TItem item;
    item.Heading = heading_;
    item.Title = title;
    item.Dependant = conditions_;
    item.Dependee = dependants_;
    item.FromFuse = range_.FromFuse;
    item.ToFuse = range_.ToFuse;
    item.OptionTitles = titles_;
    item.OptionData = data_;
    item.OptionGoto = gotos_;
    item.ReadOption = readOption_;
    item.Enabled = enabled_;
    const auto isZero = [](const std::string& bits) { return PatternValue(bits) == 0; };
    const auto zero = std::ranges::find_if(item.OptionData, isZero);
    // The initial selection is the first choice whose pattern has value 0, or the first choice
    // when none has.
    item.Selected =
        zero == item.OptionData.end() ? 0 : static_cast<int>(zero - item.OptionData.begin());
    QueueDefaultJump(item);
    out_.items.push_back(std::move(item));
  }

  // The first all-zero choice that carries a reference leads the parse into its block.
  void QueueDefaultJump(const TItem& item) {
    for (std::size_t i = 0; i < item.OptionData.size(); ++i) {
      if (PatternValue(item.OptionData[i]) == 0 && !item.OptionGoto[i].empty()) {
        std::string heading = "<";
        // Records the target heading, the choice's line and the block that queued it. The early
        // return queues at most one jump per item.
        out_.jumps.push_back({heading += item.OptionGoto[i], choiceLines_[i], queuedBy_});
        return;
      }
    }
  }

  // Copied, because every item created from this block carries it.
  std::string heading_;
  // Index in out_.jumps of the jump that led to this block, or -1 for the root block.
  int queuedBy_;
  const BlockParseSettings& settings_;
  BlockParseOutput& out_;

  // Cleared at every item start, so only a "#" item keeps conditions.
  StringList conditions_;
  // Ranges from "$" declarations, handed to the next item. declarationPending_ marks that they are
  // still waiting.
  StringList dependants_;
  bool declarationPending_ = false;
  bool readOption_ = false;
  bool enabled_ = true;
  // The range of the current item, used to check its patterns and recorded in its TItem.
  BitRange range_;
  // These four lists run in parallel, one entry per choice of the current item.
  StringList titles_;
  StringList data_;
  StringList gotos_;
  std::vector<int> choiceLines_;
};

}  // namespace

std::optional<LineProblem> ParseBlockItems(const DefinitionBlock& block, std::string_view heading,
                                           int queuedBy, const BlockParseSettings& settings,
                                           BlockParseOutput& out) {
  // A fresh parser per block, so no pending declaration or range leaks from one block into the
  // next.
  return BlockItemParser(heading, queuedBy, settings, out).Parse(block);
}

std::optional<LineProblem> ParseBlockWithJumps(std::string_view text, std::string_view heading,
                                               const BlockParseSettings& settings,
                                               BlockParseOutput& out) {
  const auto root = FindBlock(text, heading);
  // The root is parsed with queuedBy -1 and ends the chains walked below.
  if (auto problem = ParseBlockItems(root, heading, -1, settings, out)) return problem;
  std::vector<const char*> blockStarts;
  // The loop indexes out.jumps because parsing a block appends to it while the loop runs. For the
  // same reason the jump is copied: a reference could be left dangling by a push_back.
  for (std::size_t next = 0; next < out.jumps.size(); ++next) {
    const QueuedJump jump = out.jumps[next];
    const auto block = FindBlock(text, jump.heading);
    // Pushed for every jump, missing blocks included, so blockStarts[k] always belongs to
    // out.jumps[k]. A missing block is skipped without a problem.
    blockStarts.push_back(block.text.data());
    if (block.text.empty()) continue;
    bool loops = block.text.data() == root.text.data();
    // Blocks are compared by their start pointer. The walk goes from the queuing jump back through
    // queuedBy links to the root. Only blocks on this jump's own chain count, so two branches may
    // each reach the same block.
    for (int k = jump.queuedBy; k >= 0 && !loops; k = out.jumps[k].queuedBy) {
      loops = blockStarts[k] == block.text.data();
    }
    if (loops) {
      return LineProblem{jump.line,
                         Concat("the jump to '", std::string_view(jump.heading).substr(1),
                                "' leads back into a block it came from")};
    }
    if (auto problem =
            ParseBlockItems(block, jump.heading, static_cast<int>(next), settings, out)) {
      return problem;
    }
  }
  return std::nullopt;
}

}  // namespace otpix::devicedata
