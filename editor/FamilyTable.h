#pragma once

#include <span>
#include <string_view>

#include "editor/Family.h"
#include "editor/FrameData.h"

namespace otpix::editor {

// One byte of the decoded fuse bits taken from the typed fuse string: byte `index` (0 holds bits
// 7..0, 5 holds bits 47..40) is the `length` characters from `position` (counted from 1), read as
// hexadecimal.
struct HexField {
  int index;
  int position;
  int length;
};

// How a family shows its fuse bits as a fuse string and reads a typed one back.
struct FuseStringLayout {
  int windowStart;                  // first shown digit of the kept digits, counted from 1
  int windowLength;                 // digits taken from there
  std::string_view mask;            // "0" marks a window digit that is not shown; empty: all shown
  int width;                        // digits of the fuse string: entry and part number length
  std::span<const HexField> bytes;  // decoding of a typed string after the masked zeros went in
};

// The chips with a special option frame (KSC520, KSC540): the panel only shows the result in
// Simple mode, and Advanced mode edits the fields below directly.
struct SpecialFrameRules {
  std::span<const FieldRange> advancedFields;  // reset to zero when going back to Simple mode
  bool iirHaltRule;        // "Never Halt" in "IIR Halt Selection" disables "IIR Halt Time" above it
  const FrameData* frame;  // the frame's controls and the items they edit
};

// The editor's columns of the family table. Other subsystems keep their own per-family columns
// keyed by the same enumeration.
struct FamilyRow {
  Family family;
  std::string_view flagName;  // the main window's flag, e.g. "FKSC420D"
  const FuseStringLayout* layout;
  const SpecialFrameRules* specialFrame;  // nullptr: the plain option panel
  bool warnsI2cResetIndication;  // the part number update checks the 'I2C with reset' options
};

// Every family, one row each, in the order of the enumeration (Family::None first).
std::span<const FamilyRow> FamilyRows();
const FamilyRow& FamilyRowOf(Family family);

// The layout that applies to a choice: the family's own, unless the chosen device name has a
// layout of its own ("KSC416" for any family, "KSC424L" for FKSC424).
const FuseStringLayout& FuseStringLayoutOf(const FamilyChoice& choice);

}  // namespace otpix::editor
