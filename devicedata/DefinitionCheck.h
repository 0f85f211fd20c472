#pragma once

#include <optional>
#include <string_view>

#include "devicedata/DefinitionSyntax.h"

namespace otpix::devicedata {

// Checks a definition text as a whole, beyond the lines of the block parsed first, so that the
// option panel can only ever show what a burn writes: there is a block; every block parses and
// its parent blocks exist; every jump leads to an existing block below the one it leaves; the
// conditional alternatives agree with the "$" declarations that name them and force (SET) only
// choices they have; no field depends on itself, through others or on its own bits; no two
// fields share a fuse bit; and no two choices of a field share a bit pattern.
std::optional<LineProblem> CheckDefinition(std::string_view text, int nrFuses);

}  // namespace otpix::devicedata
