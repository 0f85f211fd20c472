#pragma once

#include <span>
#include <string_view>

namespace otpix::families {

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

// A field by its fuse bits: the first item of the list with these bits is the field's item.
struct FieldRange {
  int fromFuse;
  int toFuse;
};

struct FrameData;

// The chips with a special option frame (KSC520, KSC540): the panel only shows the result in
// Simple mode, and Advanced mode edits the fields below directly.
struct SpecialFrameRules {
  std::span<const FieldRange> advancedFields;  // reset to zero when going back to Simple mode
  bool iirHaltRule;        // "Never Halt" in "IIR Halt Selection" disables "IIR Halt Time" above it
  const FrameData* frame;  // the frame's controls and the items they edit
};

}  // namespace otpix::families
