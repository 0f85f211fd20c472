#pragma once

#include "editor/Family.h"
#include "families/FamilyTable.h"

// The editor reads the family table's fuse string layouts, special-frame rules and part number
// checks.
namespace otpix::editor {

using families::FamilyRow;
using families::FamilyRowOf;
using families::FamilyRows;
using families::FieldRange;
using families::FuseStringLayout;
using families::HexField;
using families::SpecialFrameRules;

// The layout that applies to a choice: the family's own, unless the chosen device name has a
// layout of its own ("KSC416" for any family, "KSC424L" for FKSC424).
[[nodiscard]] inline const FuseStringLayout& FuseStringLayoutOf(const FamilyChoice& choice) {
  return families::FuseStringLayoutOf(choice.family, choice.deviceName);
}

}  // namespace otpix::editor
