#pragma once

#include <string>

#include "editor/Family.h"
#include "workflows/ToolModel.h"

namespace otpix::workflows {

// Where a main-window model begins. A program that has just started begins from nothing; a
// model may also continue from a tool already accepted, a family flag in force, a chip address
// found earlier or inside a Program Chip run.
struct ModelStart {
  ToolModelFlags tool;
  editor::Family family = editor::Family::None;
  bool kvr500 = false;  // the family flag's 48-bit group
  std::string chipAddress;
  bool programming = false;
};

}  // namespace otpix::workflows
