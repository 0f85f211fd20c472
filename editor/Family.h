#pragma once

#include <string>

#include "families/Family.h"

namespace otpix::editor {

using families::Family;

// Everything the device selection decides that the editor's rules read: the family flag, the
// 48-bit fuse-map group (FKVR500) and the chosen device name ("KSC416" and "KSC424L" change the
// fuse string layout of their family).
struct FamilyChoice {
  Family family = Family::None;
  bool FKVR500 = false;
  std::string deviceName;
};

}  // namespace otpix::editor
