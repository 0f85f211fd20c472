#pragma once

#include <span>
#include <string>
#include <string_view>

#include "families/FamilyRow.h"

namespace otpix::families {

// Every family, one row each, in the order of the enumeration (Family::None first). The order
// and the count are checked when the table is compiled, so a missing row cannot fall back to
// another family's.
[[nodiscard]] std::span<const FamilyRow> FamilyRows();
[[nodiscard]] const FamilyRow& FamilyRowOf(Family family);

// One line of the name table of the device selection: the first line whose pattern is contained
// in the chosen chip name decides the family.
struct SelectionNameRow {
  bool group48;  // the line belongs to the table of the 48-bit group (FKVR500)
  std::string_view pattern;
  Family family;
  std::string_view codeName{};  // catalogue heading; empty means the chosen name itself
  int boxLength;                // maximum length of the fuse string box
  bool loadRamImage = false;    // KSC620 and KSC630 download a RAM program at test-mode entry
};

[[nodiscard]] std::span<const SelectionNameRow> SelectionNameRows();
// The first line of the table for group48 whose pattern occurs in name; nullptr for none.
[[nodiscard]] const SelectionNameRow* FindSelectionName(bool group48, std::string_view name);
// Whether a chosen name belongs to the 48-bit group, as the selection window sets FKVR500.
[[nodiscard]] bool InGroup48(std::string_view name);

// The chips with a special option frame, as a sentence names them: "the KSC520 and the KSC540".
[[nodiscard]] std::string SpecialFrameChips();

// The layout that applies to a family and chosen device name: the family's own, unless the name
// has a layout of its own ("KSC416" for any family, "KSC424L" for FKSC424).
[[nodiscard]] const FuseStringLayout& FuseStringLayoutOf(Family family,
                                                         std::string_view deviceName);

}  // namespace otpix::families
