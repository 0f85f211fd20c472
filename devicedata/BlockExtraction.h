#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "devicedata/DefinitionSyntax.h"

namespace otpix::devicedata {

// A block of a definition text: from the first occurrence of its heading up to and including
// the CR LF after the first "End" that follows it.
struct DefinitionBlock {
  std::string_view text;  // empty when the heading does not occur or no "End" follows it
  int firstLine = 0;      // number (from 1) of the text line the heading stands on
};

DefinitionBlock FindBlock(std::string_view definitionText, std::string_view heading);

// The first line of a block: its heading line, from the heading to the end of the line.
std::string_view HeadingLineOf(const DefinitionBlock& block);

// The ancestors of a block, root first ("<[SUB0]" before "<[SUB1]"): a heading line
// "<[SUBn] {[SUBm]}" names its parent "<[SUBm]". Refused when a parent name is not closed or
// the chain of parents comes back to a block already in it.
std::optional<LineProblem> FindAncestors(std::string_view definitionText, std::string_view heading,
                                         std::vector<std::string>& ancestors);

}  // namespace otpix::devicedata
