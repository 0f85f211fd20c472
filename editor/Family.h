#pragma once

#include <string>

namespace otpix::editor {

// The chip family chosen by the device selection: exactly one family flag of the main window.
// Every per-family rule is looked up by this value in a table, never tested one by one.
enum class Family {
  None,
  KSC412,
  KSC640,  // KSC414, KSC416, KSC418
  KSC520,
  KSC540,
  KSC420R,
  KSC420S,
  KSC420D,
  KSC420AA,
  KSC420C,
  KSC424,
  KSC910,
  KSC410,
  KSC432,  // KSC430, KSC432
  KSC440,
  KSC442,
  KSC536,  // KSC534, KSC536, KSC544, KSC550
  KSC546,
  KSC556,
  KSC552,
  KSC930,
  KSC620,
  KSC560,
  KSC526,  // KSC526, KSC528
  KSC530,
  KSC820,
  KSC532,
  KSC510,
  KSC514,
  KSC630,
};

// Everything the device selection decides that the editor's rules read: the family flag, the
// 48-bit fuse-map group (FKVR500) and the chosen device name ("KSC416" and "KSC424L" change the
// fuse string layout of their family).
struct FamilyChoice {
  Family family = Family::None;
  bool FKVR500 = false;
  std::string deviceName;
};

}  // namespace otpix::editor
