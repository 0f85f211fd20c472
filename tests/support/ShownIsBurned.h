#pragma once

#include <optional>
#include <string>

#include "editor/ConfigurationEditor.h"

namespace otpix::testsupport {

// Whether fixed bits cover bit b: they override the fields under them, by design.
bool FixedBit(const devicedata::TExternalFuseRecord& fixed, int b);

// What the option panel shows must be what a burn writes: one row per item with the item's
// title and captions, every row showing its item's selected caption, no greyed-out item in a row
// that takes a choice, every enabled item's bits in the composed fuse bits forming its selected
// pattern (where no fixed bits override them), and the fuse string box holding the fuse string of
// those bits. The first difference found, or nothing.
std::optional<std::string> ShownIsBurnedProblem(editor::ConfigurationEditor& editor);

}  // namespace otpix::testsupport
