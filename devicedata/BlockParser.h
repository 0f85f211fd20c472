#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "devicedata/BlockExtraction.h"
#include "devicedata/DefinitionSyntax.h"
#include "devicedata/DefinitionTypes.h"

namespace otpix::devicedata {

// A condition forced on a parse: the range "aa:bb" as written and the value it stands at.
struct ForcedCondition {
  std::string range;
  int value = 0;
};

// A block that the parse must follow because an item's all-zero choice jumps to it.
struct QueuedJump {
  std::string heading;  // "<" + the choice's reference
  int line = 0;         // the choice's line
  int queuedBy = -1;    // index of the jump whose block queued this one, -1 for the parsed block
};

// What the blocks of one parse add up to.
struct BlockParseOutput {
  std::vector<TItem> items;
  TExternalFuseRecord fixedBits;
  std::vector<QueuedJump> jumps;
};

struct BlockParseSettings {
  std::optional<ForcedCondition> forced;
  int nrFuses = 0;
};

// Parses the items of one block (its heading line is skipped) into out. Items get heading as
// their Heading; their default jumps are queued with queuedBy as the queuing jump.
std::optional<LineProblem> ParseBlockItems(const DefinitionBlock& block, std::string_view heading,
                                           int queuedBy, const BlockParseSettings& settings,
                                           BlockParseOutput& out);

// Parses the block of heading and then, in queue order, every block that a default jump leads
// to. A jump back into a block on its own way from the parsed block would never end and is
// refused.
std::optional<LineProblem> ParseBlockWithJumps(std::string_view text, std::string_view heading,
                                               const BlockParseSettings& settings,
                                               BlockParseOutput& out);

}  // namespace otpix::devicedata
