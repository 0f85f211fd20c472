/*
 * Cuts named blocks out of a definition text and records the line each starts on. It follows a
 * block's "{...}" parent references from its heading line up to the root, refusing unclosed names
 * and chains that loop.
 */
#include "devicedata/BlockExtraction.h"

#include <algorithm>

#include "devicedata/TextConcat.h"

namespace otpix::devicedata {

namespace {

constexpr std::string_view kBlockEnd = "End";
// Assumed present after "End". substr clamps the length if the text ends earlier.
constexpr std::size_t kLineEndLength = 2;  // the CR LF after "End"

}  // namespace

DefinitionBlock FindBlock(std::string_view definitionText, std::string_view heading) {
  // An empty heading would match at position 0, so it is refused.
  if (heading.empty()) return {};
  const auto start = definitionText.find(heading);
  if (start == std::string_view::npos) return {};
  const auto end = definitionText.find(kBlockEnd, start);
  if (end == std::string_view::npos) return {};
  // The block runs from the heading through "End" and its CR LF. Example: heading at 10, "End" at
  // 40 gives length 40 + 3 + 2 - 10 = 35.
  const auto length = end + kBlockEnd.size() + kLineEndLength - start;
  const auto before = definitionText.substr(0, start);
  return {definitionText.substr(start, length),
          static_cast<int>(std::ranges::count(before, '\n')) + 1};
}

std::string_view HeadingLineOf(const DefinitionBlock& block) {
  // Drops a trailing '\r' so CR LF text yields the bare heading. An empty block yields an empty
  // line.
  auto line = block.text.substr(0, block.text.find('\n'));
  if (line.ends_with('\r')) line.remove_suffix(1);
  return line;
}

std::optional<LineProblem> FindAncestors(std::string_view definitionText, std::string_view heading,
                                         std::vector<std::string>& ancestors) {
  auto block = FindBlock(definitionText, heading);
  while (true) {
    const auto line = HeadingLineOf(block);
    const auto open = line.find('{');
    // A heading with no '{' is the root, so the chain is complete.
    if (open == std::string_view::npos) return std::nullopt;
    const auto close = line.find('}', open);
    if (close == std::string_view::npos) {
      return LineProblem{block.firstLine, Concat("the heading '", line,
                                                 "' names its parent block without a closing '}'")};
    }
    std::string parent = "<";
    parent += line.substr(open + 1, close - open - 1);
    // The chain loops if a parent is the starting heading or already collected. Entries the caller
    // put in ancestors also count.
    if (parent == heading || std::ranges::find(ancestors, parent) != ancestors.end()) {
      return LineProblem{block.firstLine, Concat("the parent blocks of '", heading,
                                                 "' lead back to '", parent, "'")};
    }
    block = FindBlock(definitionText, parent);
    // Inserting at the front keeps the root first. "<[SUB2] {[SUB1]}" under "<[SUB1] {[SUB0]}"
    // gives ["<[SUB0]", "<[SUB1]"]. A parent whose block is missing still gets added, and the next
    // turn ends on its empty heading line.
    ancestors.insert(ancestors.begin(), std::move(parent));
  }
}

}  // namespace otpix::devicedata
