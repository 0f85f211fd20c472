#pragma once

#include <string>

#include "families/Family.h"
#include "families/FamilyTable.h"

namespace otpix::editor {

// Everything the device selection decides that the editor's rules read: the family flag, the
// 48-bit fuse-map group (FKVR500) and the chosen device name ("KSC416" and "KSC424L" change the
// fuse string layout of their family).
struct FamilyChoice {
  families::Family family = families::Family::None;
  bool FKVR500 = false;
  std::string deviceName;
};

// The layout that applies to a choice: the family's own, unless the chosen device name has a
// layout of its own ("KSC416" for any family, "KSC424L" for FKSC424).
[[nodiscard]] inline const families::FuseStringLayout& FuseStringLayoutOf(
    const FamilyChoice& choice) {
  return families::FuseStringLayoutOf(choice.family, choice.deviceName);
}

}  // namespace otpix::editor
