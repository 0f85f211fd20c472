#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "editor/Family.h"
#include "workflows/ChipDriver.h"

namespace otpix::workflows {

using editor::Family;

// How ConnectToChip puts a family's chip into test mode.
enum class TestModeEntry {
  Plain,    // SetupCT, then the core's EnterTestMode
  SearchA,  // I2C address search over the KSC536 component
  SearchB,  // I2C address search over the KSC526 component (UT540/UT530/UT530A only)
  SearchC,  // I2C address search with the RAM-program entry (KSC620, KSC630)
  SearchD,  // I2C address search over the KSC510 component
};

// The check by fuse bits (or device ID) that may switch the selection to the chip really present.
enum class IdentityCheck {
  None,
  ReadOnly,               // the fuses are read; a failing read ends the selection
  Variant420,             // KSC420S or KSC420D by one fuse bit per device ID
  Ksc430Or432,            // KSC430 or KSC432 by bit 18
  Ksc556Supported,        // a KSC556 needs bit 27
  HeadingSuggestion,      // the catalogue row's heading is another chip: suggest it
  HeadingThenKsc536Bits,  // the same, then bits 27-26 name KSC544/536/550/534
  Ksc528ById,             // device IDs of the KSC528 switch without asking
  Ksc930Package,          // bit 23 tells KSC930DB from KSC930DC and the package to drop
};

// The second of the two reads of the read workflow.
enum class SecondRead { Verify, ReadAgain };

// Everything the workflows do differently per chip family, one row per family.
struct FamilyWorkflowRow {
  Family family;
  DeviceInstance component;       // every chip access except the test-mode entry
  DeviceInstance entryComponent;  // the test-mode entry
  TestModeEntry entry;
  bool hasDeviceId;       // ReadDeviceID reads a version word; also enables Show Device ID
  int banks;              // fuse banks of ReadFuses, VerifyFuses and WriteFuses
  BurnValues burn;        // the Program workflow's burn values
  bool readBeforeBurn;    // WriteFuses overload that reads the banks first
  SecondRead secondRead;  // the read workflow's verify read
  bool needsLargeTool;    // refused unless the tool is a UT540, UT530 or UT530A
  bool keepsPanel;        // a reselection from this family keeps the panel of a KSC412/414-418
  IdentityCheck identity = IdentityCheck::None;
};

// The row of a family; every family has exactly one.
const FamilyWorkflowRow& WorkflowRow(Family family);
std::span<const FamilyWorkflowRow> FamilyWorkflowRows();

// One line of the name table of the device selection: the first line whose pattern is contained
// in the chosen chip name decides the family.
struct SelectionNameRow {
  bool kvr500;  // the line belongs to the table of the 48-bit group
  std::string_view pattern;
  Family family;
  std::string_view codeName;  // catalogue heading; empty means the chosen name itself
  int boxLength;              // maximum length of the fuse string box
  bool loadRamImage;          // KSC620 and KSC630 download a RAM program at test-mode entry
};

std::span<const SelectionNameRow> SelectionNameRows();
// The first line of the table for kvr500 whose pattern occurs in name; nullptr for none.
const SelectionNameRow* FindSelectionName(bool kvr500, std::string_view name);

}  // namespace otpix::workflows
