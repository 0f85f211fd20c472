#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "devicedata/BlockExtraction.h"
#include "devicedata/DefinitionSyntax.h"
#include "devicedata/DefinitionTypes.h"

namespace otpix::devicedata {

// One item of a block as it is written, every alternative included: what the checks of a whole
// definition need to know beyond the grammar of its lines.
struct WrittenItem {
  int line = 0;                // the range line
  std::string_view rangeLine;  // the range line as written
  BitRange range;
  bool conditional = false;  // a "#" alternative
  bool fixedBits = false;    // a fixed-bit line instead of a title
  StringList conditions;     // of a "#" alternative
  StringList declared;       // the dependants a "$" line before it declares
  int declarationLine = 0;
  int choices = 0;
  std::string_view firstPattern;  // the bit pattern of the first choice, the one shown at first
  std::optional<std::string_view> setLine;  // "SET n;"
  int setLineNumber = 0;
  std::vector<std::pair<std::string, int>> jumps;  // "[SUBn]" and its line
};

// The items of a block whose grammar has been checked, in file order.
std::vector<WrittenItem> ScanBlock(const DefinitionBlock& block);

}  // namespace otpix::devicedata
