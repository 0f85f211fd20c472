#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "devicedata/DefinitionTypes.h"

namespace otpix::editor {

// One conditional alternative as its lines stand in a block: the title line and the option lines
// up to the empty line that ends it.
struct AlternativeText {
  std::string title;
  devicedata::StringList optionTitles;
  devicedata::StringList optionData;
  devicedata::StringList optionGoto;
  bool enabled = true;             // no "GrayOut" line
  std::optional<int> forcedIndex;  // from a "SET n;" line
};

// Reads the alternative whose title is lines[first].
AlternativeText ReadAlternative(std::span<const std::string_view> lines, std::size_t first);

}  // namespace otpix::editor
